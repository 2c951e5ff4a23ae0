// SPDX-License-Identifier: MIT
#include <commonstyle_p.h>
#include <popupmenu.h>
#include <popupmenu_p.h>
#include <scrollwidgetbar_p.h>

#include <QtCore/QPropertyAnimation>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidgetAction>

// Records the items the view paints.
class RecordingMenu : public PopupMenu
{
public:
    using PopupMenu::PopupMenu;
    // Both lists are appended before the base class paints, so an entry is recorded for each call
    // and the item still appears as usual. Text and check type go in together, so one index means
    // the same item in both lists; splitAction() relies on that.
    void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option) override
    {
        painted.append(option->text);
        checkTypes.append(option->checkType);
        PopupMenu::paintMenuItem(painter, option);
    }
    // Grows with each paint, including those made while the menu is being shown. A test that looks
    // at one paint has to clear the list first and then repaint the view.
    QStringList painted;
    QList<QStyleOptionMenuItem::CheckType> checkTypes;
};

// Records the panel elements a menu is painted with.
class PanelRecorder : public QProxyStyle
{
public:
    void drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        // Just three elements are noted, and each call is passed on to the base style afterwards.
        // The list therefore holds their relative order without the many other elements a menu
        // draws in between.
        if (ce == CE_MenuEmptyArea)
            order.append(QStringLiteral("CE_MenuEmptyArea"));
        QProxyStyle::drawControl(ce, opt, p, w);
    }
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        if (pe == PE_PanelMenu)
            order.append(QStringLiteral("PE_PanelMenu"));
        if (pe == PE_FrameMenu)
            order.append(QStringLiteral("PE_FrameMenu"));
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }
    // The draw functions are const in QStyle, so the record they write has to be mutable.
    mutable QStringList order;
};

// Each test builds its own menu on the stack and shares no state with the others. The static
// helpers reach the scroll bar inside the menu through the private classes, and a slot ending in
// _data supplies the rows for the slot of the same name without that ending.
class tst_PopupMenu : public QObject
{
    Q_OBJECT

private:
    // Adds count text items numbered from 0 and returns them in menu order, so actions.at(10) is
    // "Item 10". Numbering starts again at each call, which is why widgetAction() passes a second
    // stem to keep the texts apart.
    static QList<QAction *> fill(QMenu &menu, int count, const QString &stem = QStringLiteral("Item "))
    {
        QList<QAction *> actions;
        for (int i = 0; i < count; ++i)
            actions.append(menu.addAction(stem + QString::number(i)));
        return actions;
    }
    static PopupMenuBar *barOf(PopupMenu &menu) { return PopupMenuPrivate::get(&menu)->bar; }
    static AbstractScrollWidgetBarPrivate *barData(PopupMenu &menu)
    {
        return AbstractScrollWidgetBarPrivate::get(barOf(menu));
    }
    // popup() returns at once, unlike exec(), so the wait is what lets a test go on with a window
    // that is really on screen. The result is false if the window is not exposed in time; callers
    // check it with QVERIFY.
    static bool show(PopupMenu &menu)
    {
        menu.popup(QPoint(20, 20));
        return QTest::qWaitForWindowExposed(&menu);
    }
    // A click on the view where the menu shows the given point. QMenu takes
    // a click only after the pointer has moved in it.
    // Sent through the menu's window, as the window system would: moving
    // the pointer of a real display reaches the menu late, if at all.
    static void clickAt(PopupMenu &menu, const QPoint &place)
    {
        // The window handle exists only once the menu has been shown, so show() must come before
        // this.
        QWindow *window = menu.windowHandle();
        // Nine moves run from 8 pixels to the right of the place down to the place itself. The
        // last one leaves the pointer exactly where the click follows.
        for (int i = 8; i >= 0; --i)
            QTest::mouseMove(window, place + QPoint(i, 0));
        QTest::mouseClick(window, Qt::LeftButton, {}, place);
    }
    static void waitForScroll(PopupMenu &menu)
    {
        // The macro runs the event loop while it polls, and that is what lets the animation
        // advance. If no scroll was started the state is already Stopped and this returns at once.
        QTRY_COMPARE(barData(menu)->scrollAnimation->state(), QAbstractAnimation::Stopped);
    }

private Q_SLOTS:
    void limitedSizeHint();
    void pagingAndAnimation();
    void keysScrollActiveAction();
    void clickOnScrolledItem();
    void widgetAction();
    void splitAction_data();
    void splitAction();
    void multiColumn();
    void previewWidget();
    void panelPainting();
    void wholeItems_data();
    void wholeItems();
    void pageKeys();
    void rightToLeft();
};

void tst_PopupMenu::limitedSizeHint()
{
    PopupMenu menu;
    const QList<QAction *> actions = fill(menu, 40);
    menu.setMaxItemCount(10);
    QCOMPARE(menu.maxItemCount(), 10);
    menu.sizeHint();
    const QRect first = menu.actionGeometry(actions.first());
    QVERIFY(first.height() > 0);
    const QMargins fm = CommonStylePrivate::menuFrameMargins(&menu);
    QCOMPARE(PopupMenuPrivate::get(&menu)->frameMargins(), fm);
    const QSize hint = menu.sizeHint();
    // Ten whole items between the two arrows.
    const int arrows = barData(menu)->prevButton->sizeHint().height() + barData(menu)->nextButton->sizeHint().height();
    // With items 24 high, two arrows of 10 and frame margins of 1, for example, the hint is 240 +
    // 20 + 2 = 262.
    QCOMPARE(hint.height(), 10 * first.height() + arrows + fm.top() + fm.bottom());
    QCOMPARE(hint.width(), first.width() + fm.left() + fm.right());
    // QMenu lays all 40 items out in one column, one under the other.
    QCOMPARE(menu.actionGeometry(actions.last()).left(), first.left());
    // The limit shortens the hint but not the layout: item 39 still lies 39 item heights below
    // item 0, far outside the limited menu. This works as a plain product because the items are
    // all text items of one height.
    QCOMPARE(menu.actionGeometry(actions.last()).top(), first.top() + 39 * first.height());
    // Zero lifts the limit. All 40 items count again and no room is set aside for the arrows.
    menu.setMaxItemCount(0);
    QCOMPARE(menu.sizeHint().height(), 40 * first.height() + fm.top() + fm.bottom());
}

void tst_PopupMenu::pagingAndAnimation()
{
    PopupMenu menu;
    const QList<QAction *> actions = fill(menu, 40);
    menu.setMaxItemCount(10);
    QVERIFY(show(menu));
    QCOMPARE(menu.size(), menu.sizeHint());
    QPropertyAnimation *animation = barData(menu)->scrollAnimation;
    QCOMPARE(animation->duration(), 300);
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::OutCubic);
    QVERIFY(barData(menu)->nextButton->isVisible());
    // At the start there is nothing above the first item, so just the arrow for going on is shown.
    QVERIFY(barData(menu)->prevButton->isHidden());
    QCOMPARE(menu.scrollMenuRect(), barOf(menu)->geometry());

    // One step is a whole page: with a limit of 10 the first item goes from 0 to 10. The state is
    // read before any event is handled, so the slide must already be running while the logical
    // position is final.
    barOf(menu)->moveNext();
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    QCOMPARE(barData(menu)->firstColumn, 10);
    // QMenu's own rectangles follow the scroll at once; the view slides.
    QCOMPARE(menu.actionGeometry(actions.at(10)).top(),
             menu.scrollMenuRect().top() + barData(menu)->prevButton->sizeHint().height());
    waitForScroll(menu);
    // scrollOffset() is the place the view is heading for, so the two agree only after the slide
    // has ended. Without the wait this would compare a position somewhere on the way.
    QCOMPARE(barOf(menu)->viewWidget()->y(), barOf(menu)->scrollOffset());
    QVERIFY(barData(menu)->prevButton->isVisible());
}

void tst_PopupMenu::keysScrollActiveAction()
{
    PopupMenu menu;
    const QList<QAction *> actions = fill(menu, 40);
    menu.setMaxItemCount(10);
    QVERIFY(show(menu));
    // Item 9 is the last one on the first page, so one step down has to leave the page.
    menu.setActiveAction(actions.at(9));
    QTest::keyClick(&menu, Qt::Key_Down);
    QCOMPARE(menu.activeAction(), actions.at(10));
    // The list turns by a page, not by one item: scrolling just far enough to show item 10 would
    // give 1 here. Going back up to item 9 likewise returns to 0 rather than 9.
    QCOMPARE(barData(menu)->firstColumn, 10);
    waitForScroll(menu);
    QTest::keyClick(&menu, Qt::Key_Up);
    QCOMPARE(menu.activeAction(), actions.at(9));
    QCOMPARE(barData(menu)->firstColumn, 0);
    waitForScroll(menu);
}

void tst_PopupMenu::clickOnScrolledItem()
{
    PopupMenu menu;
    const QList<QAction *> actions = fill(menu, 40);
    menu.setMaxItemCount(10);
    QVERIFY(show(menu));
    barOf(menu)->moveNext();
    waitForScroll(menu);
    QSignalSpy triggered(&menu, &QMenu::triggered);
    // The place where item 0 stood before scrolling now shows item 10.
    const QPoint place = menu.actionGeometry(actions.at(10)).center();
    QVERIFY(menu.scrollMenuRect().contains(place));
    // The child under the point is the view and not the menu itself, yet the click below still has
    // to end in QMenu's own triggered signal.
    QCOMPARE(menu.childAt(place), barOf(menu)->viewWidget());
    clickAt(menu, place);
    QCOMPARE(triggered.size(), 1);
    // Comparing the action pointer proves that the scroll is taken into account. A hit test on
    // unscrolled positions would report an item of the first page.
    QCOMPARE(triggered.at(0).at(0).value<QAction *>(), actions.at(10));
}

void tst_PopupMenu::widgetAction()
{
    RecordingMenu menu;
    fill(menu, 3);
    auto *action = new QWidgetAction(&menu);
    auto *edit = new QLineEdit;
    action->setDefaultWidget(edit);
    // The text is there to be searched for: if the item were painted as an ordinary one, this
    // string would turn up in the recorded list.
    action->setText(QStringLiteral("Edit action"));
    menu.addAction(action);
    fill(menu, 3, QStringLiteral("After "));
    QVERIFY(show(menu));
    QWidget *view = barOf(menu)->viewWidget();
    // The editor becomes a child of the view, so it moves along with the items when the view
    // slides.
    QCOMPARE(edit->parentWidget(), view);
    QVERIFY(action->property("PopupMenuIgnorePaint").toBool());
    // In the view where its item is.
    const QRect item = menu.actionGeometry(action);
    // The editor's geometry is relative to the view, whereas QMenu gives item rectangles relative
    // to the menu, so one of them has to be mapped before they can be compared.
    QCOMPARE(view->mapTo(&menu, edit->geometry().topLeft()), item.topLeft());
    // Drops what was recorded while the menu came up. repaint() paints before it returns, so the
    // list is complete on the next line.
    menu.painted.clear();
    view->repaint();
    QVERIFY(menu.painted.contains(QStringLiteral("Item 0")));
    QVERIFY(menu.painted.contains(QStringLiteral("After 2")));
    QVERIFY(!menu.painted.contains(QStringLiteral("Edit action")));
}

void tst_PopupMenu::splitAction_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    // Distance from the trailing end of the item, or from the leading end if negative. The
    // trailing end is the right one left to right and the left one right to left.
    QTest::addColumn<int>("fromRight");
    QTest::addColumn<bool>("exclusive");

    QTest::newRow("over the left part") << Qt::LeftToRight << 40 << true;
    QTest::newRow("over the popup part") << Qt::LeftToRight << 10 << false;
    // Right to left, the popup part is at the left.
    QTest::newRow("right to left, over the popup part") << Qt::RightToLeft << 10 << false;
    // Ten pixels from the leading end, which is at the right here, so this is the counterpart of
    // the first row.
    QTest::newRow("right to left, over the right part") << Qt::RightToLeft << -10 << true;
}

void tst_PopupMenu::splitAction()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, fromRight);
    QFETCH(bool, exclusive);

    RecordingMenu menu;
    menu.setLayoutDirection(direction);
    QAction *split = menu.addAction(QStringLiteral("Split"));
    // This property is what makes the item a split one. Its text then reaches paintMenuItem() with
    // the same word in front, as "SplitActionPopup_Split", while the plain item keeps its text.
    split->setProperty("SplitActionPopup_", true);
    menu.addAction(QStringLiteral("Plain"));
    QVERIFY(show(menu));
    const QRect item = menu.actionGeometry(split);
    // From the trailing end of the item (negative: from its leading end).
    int x = fromRight >= 0 ? item.right() - fromRight : item.left() - fromRight;
    if (direction == Qt::RightToLeft)
        x = item.left() + item.right() - x;
    // The pointer has to be in place before the repaint, since the check type handed to
    // paintMenuItem() depends on which part of the item it is over.
    QCursor::setPos(menu.mapToGlobal(QPoint(x, item.center().y())));
    menu.painted.clear();
    menu.checkTypes.clear();
    barOf(menu)->viewWidget()->repaint();
    const qsizetype index = menu.painted.indexOf(QStringLiteral("SplitActionPopup_Split"));
    QVERIFY(index >= 0);
    QVERIFY(menu.painted.contains(QStringLiteral("Plain")));
    // Exclusive stands for "pointer over the main part" here. Over the popup part some other check
    // type is passed, and the test does not care which.
    QCOMPARE(menu.checkTypes.at(index) == QStyleOptionMenuItem::Exclusive, exclusive);
}

void tst_PopupMenu::multiColumn()
{
    PopupMenu menu;
    menu.setMultiColumn(true);
    QVERIFY(menu.isMultiColumn());
    // Enough long items for QMenu to break them into several columns.
    const QList<QAction *> actions = fill(menu, 120, QStringLiteral("A rather long multi-column menu item "));
    const QSize wide = menu.sizeHint();
    const PopupMenuPrivate *d = PopupMenuPrivate::get(&menu);
    QVERIFY(d->columnSizes.size() >= 2);
    int columnsWidth = 0;
    for (const QSize &column : d->columnSizes)
        columnsWidth += column.width();
    // The columns together must be at least twice the 300 pixels set below, or nothing would be
    // left to scroll to.
    QVERIFY(columnsWidth >= 600);
    const int spacing = menu.style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, &menu);
    // A column is wider than its items by the style's horizontal menu margin, which serves as the
    // gap between columns.
    QCOMPARE(d->columnSizes.first().width(), menu.actionGeometry(actions.first()).width() + spacing);
    QVERIFY(wide.width() >= 600);

    // With several columns the minimum width works as the wanted width: the hint falls from 600 or
    // more to exactly 300, and the remaining columns are reached by scrolling.
    menu.setMinimumWidth(300);
    QCOMPARE(menu.sizeHint().width(), 300);
    QVERIFY(show(menu));
    QCOMPARE(menu.width(), 300);
    QVERIFY(barData(menu)->nextButton->isVisible());
    // Scrolling one page of columns shifts QMenu's items to the left, and a
    // click on an item of the scrolled menu still reaches that item.
    barOf(menu)->moveNext();
    waitForScroll(menu);
    QVERIFY(barOf(menu)->scrollOffset() < 0);
    const int column = barData(menu)->firstColumn;
    QVERIFY(column > 0);
    QAction *target = nullptr;
    for (QAction *action : actions) {
        // Takes the first item whose centre can be seen and whose left edge is not cut off, so the
        // click lands well inside a column that is on view.
        const QRect rect = menu.actionGeometry(action);
        if (menu.scrollMenuRect().contains(rect.center()) && rect.left() >= menu.scrollMenuRect().left()) {
            target = action;
            break;
        }
    }
    QVERIFY(target);
    // Item 0 belongs to the first column, which has been scrolled away. Finding it here would mean
    // that the rectangles had not moved.
    QVERIFY(actions.indexOf(target) > 0);
    QSignalSpy triggered(&menu, &QMenu::triggered);
    const QPoint place = menu.actionGeometry(target).center();
    clickAt(menu, place);
    QCOMPARE(triggered.size(), 1);
    QCOMPARE(triggered.at(0).at(0).value<QAction *>(), target);
}

void tst_PopupMenu::previewWidget()
{
    PopupMenu menu;
    fill(menu, 5);
    QCOMPARE(menu.previewWidget(), nullptr);
    menu.setPreviewWidget(nullptr); // nothing set: nothing happens

    auto *first = new QLabel(QStringLiteral("Preview"));
    first->setFixedSize(120, 60);
    menu.setPreviewWidget(first);
    // The menu takes the label over as its child, so the label is destroyed with the menu at the
    // latest.
    QCOMPARE(first->parentWidget(), &menu);
    const QSize withPreview = menu.sizeHint();
    QVERIFY(show(menu));
    // QRect::right() is the last pixel inside the rectangle, so the preview starts on the very
    // next one, with no gap and no overlap.
    QCOMPARE(first->geometry().left(), menu.scrollMenuRect().right() + 1);
    QVERIFY(first->isVisible());
    // A menu held at its width (QMenu then widens the items to it) keeps the
    // items clear of the preview, which stays inside the menu.
    menu.setMinimumWidth(menu.width() + 40);
    menu.resize(menu.minimumWidth(), menu.height());
    QVERIFY(menu.rect().contains(first->geometry()));
    QVERIFY(menu.actionGeometry(menu.actions().first()).right() < first->geometry().left());
    QCOMPARE(menu.scrollMenuRect().right() + 1, first->geometry().left());
    // Has to be dropped again, or the menu could not shrink to its smaller hint at the end of the
    // test.
    menu.setMinimumWidth(0);

    auto *second = new QLabel(QStringLiteral("Second"));
    menu.setPreviewWidget(second);
    QVERIFY(first->isHidden());
    // The pointer to a replaced preview stays valid, and the label can be used again by its caller
    // while the menu lives.
    QCOMPARE(first->parentWidget(), &menu); // kept, not deleted

    menu.setPreviewWidget(nullptr);
    QCOMPARE(menu.previewWidget(), nullptr);
    QVERIFY(second->isHidden());
    QCOMPARE(second->parentWidget(), &menu);
    QVERIFY(menu.sizeHint().width() < withPreview.width());
    menu.resize(menu.sizeHint());
    // Without a preview the items take the whole width again.
    const QMargins fm = PopupMenuPrivate::get(&menu)->frameMargins();
    QCOMPARE(menu.scrollMenuRect().width(), menu.width() - fm.left() - fm.right());
}

void tst_PopupMenu::panelPainting()
{
    // Declared before the menu so that it is destroyed after it; setStyle() does not take
    // ownership.
    PanelRecorder style;
    PopupMenu menu;
    menu.setStyle(&style);
    fill(menu, 3);
    menu.resize(menu.sizeHint());
    // Clears whatever was drawn during setup. grab() then renders the menu without showing it, so
    // the list starts with the first element of that one paint.
    style.order.clear();
    menu.grab();
    QCOMPARE(style.order.mid(0, 2), QStringList({ "CE_MenuEmptyArea", "PE_PanelMenu" }));
    QVERIFY(!style.order.contains(QStringLiteral("PE_FrameMenu")));
}

void tst_PopupMenu::wholeItems_data()
{
    QTest::addColumn<int>("maxCount");
    // Runs from a single item up to the full number, where the limit no longer cuts anything off.
    for (int count = 1; count <= 40; ++count)
        QTest::newRow(qPrintable(QStringLiteral("max %1").arg(count))) << count;
}

void tst_PopupMenu::wholeItems()
{
    QFETCH(int, maxCount);
    PopupMenu menu;
    const QList<QAction *> actions = fill(menu, 40);
    menu.setMaxItemCount(maxCount);
    QVERIFY(show(menu));
    const PopupMenuPrivate *d = PopupMenuPrivate::get(&menu);
    // Where the items are not under an arrow.
    auto free = [&] {
        QRegion region(menu.scrollMenuRect());
        // The buttons are placed relative to the bar, so they are mapped to the menu before being
        // taken out of the region. A hidden button covers nothing and is left out.
        for (const ScrollWidgetBarButton *button : { barData(menu)->prevButton, barData(menu)->nextButton }) {
            if (button->isVisible())
                region -= QRect(barOf(menu)->mapTo(&menu, button->pos()), button->size());
        }
        return region;
    };
    auto wholeCount = [&] {
        const QRegion region = free();
        int whole = 0;
        for (QAction *action : actions) {
            const QRect rect = menu.actionGeometry(action);
            // An item counts only if cutting it with the free region leaves it unchanged. If an
            // arrow or the edge covers even one row of pixels, the two regions differ.
            if (region.intersected(rect) == QRegion(rect))
                ++whole;
        }
        return whole;
    };
    // As many whole items as asked for, unless the screen holds fewer;
    // then as many as there is room for between the arrows.
    const int itemHeight = menu.actionGeometry(actions.first()).height();
    // Whole items that fit in the band between the arrows; a band of 250 with items of 24 gives
    // 10, the remainder being dropped.
    const int room = d->itemsBand().height() / itemHeight;
    // Fewer items than asked for are accepted only when the menu already fills the screen to
    // within one item height.
    if (room < maxCount)
        QVERIFY(menu.height() >= menu.screen()->availableGeometry().height() - itemHeight);
    QCOMPARE(wholeCount(), qMin(maxCount, room));

    // Walking down and up again, the highlighted item is always whole.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(&menu, Qt::Key_Down);
        QCOMPARE(menu.activeAction(), actions.at(i));
        const QRect rect = menu.actionGeometry(menu.activeAction());
        QVERIFY2(free().intersected(rect) == QRegion(rect), qPrintable(QStringLiteral("item %1").arg(i)));
    }
    for (int i = 38; i >= 0; --i) {
        QTest::keyClick(&menu, Qt::Key_Up);
        QCOMPARE(menu.activeAction(), actions.at(i));
        const QRect rect = menu.actionGeometry(menu.activeAction());
        QVERIFY2(free().intersected(rect) == QRegion(rect), qPrintable(QStringLiteral("item %1").arg(i)));
    }
    waitForScroll(menu);
}

void tst_PopupMenu::pageKeys()
{
    PopupMenu menu;
    const QList<QAction *> actions = fill(menu, 40);
    actions.at(0)->setEnabled(false);
    // The separator is not in the list, so indexes still count items only, although it takes up a
    // place in the menu above item 39.
    menu.insertSeparator(actions.at(39));
    menu.setMaxItemCount(10);
    QVERIFY(show(menu));
    const PopupMenuPrivate *d = PopupMenuPrivate::get(&menu);
    auto whole = [&] { return d->itemsBand().contains(menu.actionGeometry(menu.activeAction())); };

    QTest::keyClick(&menu, Qt::Key_End);
    QCOMPARE(menu.activeAction(), actions.at(39));
    QVERIFY(whole());
    QTest::keyClick(&menu, Qt::Key_Home);
    // The first item is disabled: the first one that can be active.
    const bool disabledActive = menu.style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, &menu);
    QCOMPARE(menu.activeAction(), actions.at(disabledActive ? 0 : 1));
    QVERIFY(whole());
    const int start = int(actions.indexOf(menu.activeAction()));
    QTest::keyClick(&menu, Qt::Key_PageDown);
    const int down = int(actions.indexOf(menu.activeAction()));
    // A page is about ten items, with some slack for how the edge is met: starting from item 1,
    // anything from 9 to 11 passes.
    QVERIFY2(down >= start + 8 && down <= start + 10, qPrintable(QString::number(down)));
    QVERIFY(whole());
    // Seven pages of at least eight items are more than the menu holds, so the last presses must
    // stay on the last item and not wrap round to the top.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&menu, Qt::Key_PageDown);
    QCOMPARE(menu.activeAction(), actions.at(39));
    QVERIFY(whole());
    QTest::keyClick(&menu, Qt::Key_PageUp);
    // A page up: nine items and the separator above the last one.
    QCOMPARE(menu.activeAction(), actions.at(30));
    QVERIFY(whole());
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&menu, Qt::Key_PageUp);
    QCOMPARE(menu.activeAction(), actions.at(disabledActive ? 0 : 1));
    QVERIFY(whole());
    waitForScroll(menu);
}

void tst_PopupMenu::rightToLeft()
{
    PopupMenu menu;
    menu.setLayoutDirection(Qt::RightToLeft);
    const QList<QAction *> actions = fill(menu, 5);
    auto *preview = new QLabel(QStringLiteral("Preview"));
    preview->setFixedSize(120, 60);
    menu.setPreviewWidget(preview);
    QVERIFY(show(menu));
    // The preview stands at the left, the items at the right of it.
    QVERIFY(preview->geometry().right() < menu.scrollMenuRect().left());
    // The mirror image of the layout in previewWidget(): the items begin on the pixel right after
    // the preview's last one.
    QCOMPARE(menu.scrollMenuRect().left(), preview->geometry().right() + 1);
    for (QAction *action : actions)
        QVERIFY(menu.scrollMenuRect().contains(menu.actionGeometry(action)));
    QVERIFY(menu.rect().contains(preview->geometry()));
}

// Supplies main() with a QApplication, which widgets need. The moc file included below belongs to
// the Q_OBJECT class defined in this source file.
QTEST_MAIN(tst_PopupMenu)
#include "tst_popupmenu.moc"
