// SPDX-License-Identifier: MIT
#include <scrollwidgetbar.h>
#include <scrollwidgetbar_p.h>

#include <QtCore/QPropertyAnimation>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOption>

// A bar over columns of given lengths; the helpers under test are protected.
class ColumnBar : public AbstractScrollWidgetBar
{
public:
    // The lengths run along the orientation; across it a column is 20 pixels. Columns are mere
    // numbers here, so paging can be tested without child widgets.
    ColumnBar(Qt::Orientation orientation, const QList<int> &lengths)
        : AbstractScrollWidgetBar(nullptr, orientation)
        , lengths(lengths)
    { }

    int getColumnCount() const override { return int(lengths.size()); }
    QSize getColumnSize(int index) const override
    {
        // An index outside the list gives an invalid size instead of reading past the end.
        if (index < 0 || index >= lengths.size())
            return QSize();
        return orientation() == Qt::Horizontal ? QSize(lengths.at(index), 20) : QSize(20, lengths.at(index));
    }
    // There are no widgets to place, so only the base class's scrolling and button layout is at
    // work.
    void updateItemsLayout() override { }
    void updateLayout() override
    {
        // Counted before the base class runs, so a test can compare the number before and after a
        // call and show that an unchanged setting or a move to the same page does no layout.
        ++layouts;
        AbstractScrollWidgetBar::updateLayout();
    }

    using AbstractScrollWidgetBar::getViewOffset;
    using AbstractScrollWidgetBar::nextPageColumn;
    using AbstractScrollWidgetBar::setColumnStepping;

    AbstractScrollWidgetBarPrivate *d() { return AbstractScrollWidgetBarPrivate::get(this); }
    int first() { return d()->firstColumn; }
    // One past the last column of the current page: with columns 0 and 1 shown it is 2.
    int laidOutEnd() { return d()->laidOutEndColumn; }
    // The first column changes at once, but the view slides there afterwards. Tests wait for this
    // to turn false before they read the view's position.
    bool animating() { return d()->scrollAnimation->state() == QAbstractAnimation::Running; }

    QList<int> lengths;
    int layouts = 0;
};

// Counts the item layouts of a widget bar.
class CountingBar : public ScrollWidgetBar
{
public:
    CountingBar()
        : ScrollWidgetBar(nullptr, Qt::Horizontal)
    { }
    // Counts, then lets the real layout run, so tests can check both how often it happened and
    // where the widgets ended up.
    void updateItemsLayout() override
    {
        ++itemLayouts;
        ScrollWidgetBar::updateItemsLayout();
    }
    int itemLayouts = 0;
};

// Its size hint is fixed, which makes the expected positions and sizes independent of fonts and
// platform style.
class FixedWidget : public QWidget
{
public:
    explicit FixedWidget(const QSize &hint)
        : hint(hint)
    { }
    QSize sizeHint() const override { return hint; }
    QSize hint;
};

// Records what the scroll buttons ask the style to draw.
class ScrollerStyle : public QProxyStyle
{
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // Recorded and then passed on, so the button is still drawn as the base style would.
        if (element == CE_MenuScroller) {
            if (auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
                states.append(item->state);
                types.append(item->menuItemType);
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // A base style may itself draw a menu scroller from these primitives and come back here,
        // so the arrows say how a button was drawn only together with the list of scroller states.
        if (element == PE_IndicatorArrowLeft || element == PE_IndicatorArrowRight || element == PE_IndicatorArrowUp
            || element == PE_IndicatorArrowDown)
            arrows.append(element);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // A fixed value, so the 12 by 12 size hint in buttonPainting() holds under any base style.
        if (metric == PM_MenuScrollerHeight)
            return 12;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    // The drawing functions are const, so the records they append to must be mutable.
    mutable QList<QStyle::State> states;
    mutable QList<QStyleOptionMenuItem::MenuItemType> types;
    mutable QList<PrimitiveElement> arrows;
};

// No bar is shared between the tests. Those that scroll call prepare() first, act, and wait for
// the animation before they read positions; those that check defaults, hints or the widget list
// work on a bar that is never shown.
class tst_ScrollWidgetBar : public QObject
{
    Q_OBJECT

private:
    // Brings a bar to a known first page. Length is measured along the orientation, with 30 pixels
    // across. Stepping has to be set before this call if the first layout is to use it.
    static void prepare(ColumnBar &bar, int length, int pageIndent, int itemIndent)
    {
        bar.setPageIndent(pageIndent);
        bar.setItemIndent(itemIndent);
        // One millisecond instead of the default 150 keeps the waits for the animation short.
        bar.setAmimationSettings(1, QEasingCurve::Linear);
        if (bar.orientation() == Qt::Horizontal)
            bar.resize(length, 30);
        else
            bar.resize(30, length);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // Lays out explicitly once the window is exposed, so the page is computed for the final
        // size.
        bar.updateLayout();
    }

private Q_SLOTS:
    void defaults();
    void paging_data();
    void paging();
    void moveToAndEnsureVisible_data();
    void moveToAndEnsureVisible();
    void buttons_data();
    void buttons();
    void buttonsBesideUnchanged();
    void keys_data();
    void keys();
    void wheel_data();
    void wheel();
    void sizeHint_data();
    void sizeHint();
    void columnStepping();
    void nestedUpdatesLayOutOnce();
    void widgetsAndHiddenOnes();
    void getWidgetOutsideList();
    void deletedWidgetLeavesList();
    void focusChain();
    void rightToLeft();
    void buttonPainting_data();
    void buttonPainting();
};

void tst_ScrollWidgetBar::defaults()
{
    ColumnBar bar(Qt::Horizontal, {});
    QCOMPARE(bar.itemIndent(), 20);
    QCOMPARE(bar.margins(), QMargins());
    QCOMPARE(bar.maxViewItemCount(), 0);
    QCOMPARE(bar.focusPolicy(), Qt::WheelFocus);
    QVERIFY(!bar.scrollButtonsBeside());
    const QPropertyAnimation *animation = bar.d()->scrollAnimation;
    QCOMPARE(animation->duration(), 150);
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::InOutExpo);
    QCOMPARE(animation->propertyName(), QByteArray("geometry"));
    // The view comes into being on first request and is then the animation's target.
    QCOMPARE(bar.d()->viewWidget, nullptr);
    // This call creates the view, so the check for null has to come before it.
    QWidget *view = bar.viewWidget();
    QVERIFY(view->testAttribute(Qt::WA_NoSystemBackground));
    QCOMPARE(animation->targetObject(), view);
    // The default page indent is the button's height.
    QCOMPARE(bar.pageIndent(), bar.style()->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, &bar));
}

// firstEnd is exclusive, and firstAfterNext is the first column after one step forward. The space
// is the bar's 300 pixels less a page indent of 16 at both ends.
void tst_ScrollWidgetBar::paging_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("itemIndent");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<int>("firstEnd");
    QTest::addColumn<int>("firstAfterNext");

    const QList<int> five = { 100, 100, 100, 100, 100 };
    // 268 pixels of space: 100 fits, 200 fits, 300 does not.
    QTest::newRow("300 pixels, 100-pixel columns") << int(Qt::Horizontal) << 300 << 0 << five << 2 << 2;
    QTest::newRow("vertical alike") << int(Qt::Vertical) << 300 << 0 << five << 2 << 2;
    // A column is counted with the indent behind it: 140 fits into 268, 280 does not, so a page
    // holds one column.
    QTest::newRow("item indent counts") << int(Qt::Horizontal) << 300 << 40 << five << 1 << 1;
    // 500 pixels never fit into 268, but a page holds at least one column, otherwise moveNext()
    // could not get past it.
    QTest::newRow("over-long column is a page") << int(Qt::Horizontal) << 300 << 0 << QList<int>{ 500, 100 } << 1 << 1;
    // The end equals the column count, so moveNext() has nowhere to go and the first column stays
    // 0.
    QTest::newRow("everything fits: no next page")
        << int(Qt::Horizontal) << 300 << 0 << QList<int>{ 100, 100 } << 2 << 0;
}

void tst_ScrollWidgetBar::paging()
{
    QFETCH(int, orientation);
    QFETCH(int, length);
    QFETCH(int, itemIndent);
    QFETCH(QList<int>, columns);
    QFETCH(int, firstEnd);
    QFETCH(int, firstAfterNext);

    ColumnBar bar(Qt::Orientation(orientation), columns);
    prepare(bar, length, 16, itemIndent);
    QCOMPARE(bar.first(), 0);
    QCOMPARE(bar.laidOutEnd(), firstEnd);
    // The page computed by the helper must agree with what the layout really placed.
    QCOMPARE(bar.nextPageColumn(0, false), firstEnd);

    bar.moveNext();
    // Read without waiting, as the new first column counts at once and only the view lags behind.
    QCOMPARE(bar.first(), firstAfterNext);
    QTRY_VERIFY(!bar.animating());
    // The view slides so that the first column starts after the page indent.
    const int offset = 16 - firstAfterNext * (columns.value(0) + itemIndent);
    const QPoint expected = orientation == Qt::Horizontal ? QPoint(offset, 0) : QPoint(0, offset);
    QCOMPARE(bar.getViewOffset(), expected);
    // getViewOffset() is the computed target, pos() is where the animation actually left the view;
    // both have to match.
    QCOMPARE(bar.viewWidget()->pos(), expected);

    if (firstAfterNext > 0) {
        bar.movePrev();
        QTRY_VERIFY(!bar.animating());
        QCOMPARE(bar.first(), 0);
    }
}

void tst_ScrollWidgetBar::moveToAndEnsureVisible_data()
{
    QTest::addColumn<bool>("ensure");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expectedFirst");

    // Valid indexes are 0 to 5. One outside that range leaves the bar where it is.
    QTest::newRow("moveTo(-1)") << false << -1 << 0;
    QTest::newRow("moveTo(count)") << false << 6 << 0;
    QTest::newRow("moveTo on the first page") << false << 1 << 0;
    // Pages hold columns 0 and 1, 2 and 3, 4 and 5, so column 3 is reached by showing the page
    // that begins at 2, not by putting 3 first.
    QTest::newRow("moveTo a later page") << false << 3 << 2;
    QTest::newRow("moveTo the last page") << false << 5 << 4;
    QTest::newRow("ensureVisible shown column") << true << 0 << 0;
    QTest::newRow("ensureVisible hidden column") << true << 4 << 4;
}

void tst_ScrollWidgetBar::moveToAndEnsureVisible()
{
    QFETCH(bool, ensure);
    QFETCH(int, index);
    QFETCH(int, expectedFirst);

    ColumnBar bar(Qt::Horizontal, { 100, 100, 100, 100, 100, 100 });
    prepare(bar, 300, 16, 0);
    // Taken after prepare(), which lays out itself.
    const int layouts = bar.layouts;
    if (ensure)
        bar.ensureVisible(index);
    else
        bar.moveTo(index);
    QCOMPARE(bar.first(), expectedFirst);
    if (expectedFirst == 0)
        QCOMPARE(bar.layouts, layouts); // nothing moved, nothing laid out
    QTRY_VERIFY(!bar.animating());
}

// The two modes treat a direction with nothing left differently. Beside each other, both buttons
// stay and the useless one is disabled; at the ends, the useless one is hidden and stays enabled.
// With nothing to scroll at all, both are hidden in either case shown here.
void tst_ScrollWidgetBar::buttons_data()
{
    QTest::addColumn<bool>("beside");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<int>("moves");
    QTest::addColumn<bool>("prevShown");
    QTest::addColumn<bool>("prevEnabled");
    QTest::addColumn<bool>("nextShown");
    QTest::addColumn<bool>("nextEnabled");

    const QList<int> six = { 100, 100, 100, 100, 100, 100 };
    QTest::newRow("beside, nothing to scroll") << true << QList<int>{ 100 } << 0 << false << true << false << true;
    QTest::newRow("beside, only a next page") << true << six << 0 << true << false << true << true;
    QTest::newRow("beside, both ways") << true << six << 1 << true << true << true << true;
    // Six columns make pages at 0, 2 and 4, so two moves reach the last page.
    QTest::newRow("beside, last page") << true << six << 2 << true << true << true << false;
    QTest::newRow("ends, only a next page") << false << six << 0 << false << true << true << true;
    QTest::newRow("ends, both ways") << false << six << 1 << true << true << true << true;
    QTest::newRow("ends, last page") << false << six << 2 << true << true << false << true;
}

void tst_ScrollWidgetBar::buttons()
{
    QFETCH(bool, beside);
    QFETCH(QList<int>, columns);
    QFETCH(int, moves);
    QFETCH(bool, prevShown);
    QFETCH(bool, prevEnabled);
    QFETCH(bool, nextShown);
    QFETCH(bool, nextEnabled);

    ColumnBar bar(Qt::Horizontal, columns);
    prepare(bar, 300, 16, 0);
    // Changed after the first layout on purpose: the setter has to bring the buttons up to date
    // itself.
    bar.setScrollButtonsBeside(beside);
    for (int i = 0; i < moves; ++i) {
        bar.moveNext();
        QTRY_VERIFY(!bar.animating());
    }
    ScrollWidgetBarButton *prev = bar.d()->prevButton;
    ScrollWidgetBarButton *next = bar.d()->nextButton;
    // isHidden() asks for the button's own flag and does not depend on its parents being on
    // screen.
    QCOMPARE(!prev->isHidden(), prevShown);
    QCOMPARE(!next->isHidden(), nextShown);
    QCOMPARE(prev->isEnabled(), prevEnabled);
    QCOMPARE(next->isEnabled(), nextEnabled);

    if (nextShown)
        QCOMPARE(next->geometry(), QRect(300 - next->sizeHint().width(), 0, next->sizeHint().width(), 30));
    if (prevShown) {
        const int w = prev->sizeHint().width();
        // Beside: just before the next button; otherwise at the start.
        const int x = beside ? 300 - next->sizeHint().width() - w : 0;
        // If both hints were 16 wide, the previous button would be at 300 - 16 - 16 = 268 and the
        // next one at 284. At the ends it is at 0 instead. Both fill the bar's height of 30.
        QCOMPARE(prev->geometry(), QRect(x, 0, w, 30));
    }
    // A disabled button beside its partner does not scroll either: the last
    // page stays put instead of wrapping to the first.
    if (!nextShown || !nextEnabled) {
        const int first = bar.first();
        bar.moveNext();
        QCOMPARE(bar.first(), first);
    }
}

void tst_ScrollWidgetBar::buttonsBesideUnchanged()
{
    ColumnBar bar(Qt::Horizontal, { 100, 100 });
    prepare(bar, 300, 16, 0);
    const int layouts = bar.layouts;
    // False is already the default, so this must not lay out; the change to true below must do so
    // exactly once.
    bar.setScrollButtonsBeside(false);
    QCOMPARE(bar.layouts, layouts);
    bar.setScrollButtonsBeside(true);
    QCOMPARE(bar.layouts, layouts + 1);
}

void tst_ScrollWidgetBar::keys_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("expectedFirst");

    QTest::newRow("horizontal Right") << int(Qt::Horizontal) << int(Qt::Key_Right) << true << 2;
    // A key along the bar is accepted even when there is no page in that direction, while keys
    // across it are left for others to handle.
    QTest::newRow("horizontal Left at start") << int(Qt::Horizontal) << int(Qt::Key_Left) << true << 0;
    QTest::newRow("horizontal Up ignored") << int(Qt::Horizontal) << int(Qt::Key_Up) << false << 0;
    QTest::newRow("horizontal Down ignored") << int(Qt::Horizontal) << int(Qt::Key_Down) << false << 0;
    QTest::newRow("vertical Down") << int(Qt::Vertical) << int(Qt::Key_Down) << true << 2;
    QTest::newRow("vertical Right ignored") << int(Qt::Vertical) << int(Qt::Key_Right) << false << 0;
    QTest::newRow("other key ignored") << int(Qt::Horizontal) << int(Qt::Key_A) << false << 0;
}

void tst_ScrollWidgetBar::keys()
{
    QFETCH(int, orientation);
    QFETCH(int, key);
    QFETCH(bool, accepted);
    QFETCH(int, expectedFirst);

    ColumnBar bar(Qt::Orientation(orientation), { 100, 100, 100, 100, 100 });
    prepare(bar, 300, 16, 0);
    // A new event counts as accepted, so the rows expecting false hold only if the bar or its base
    // class ignores the key explicitly.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&bar, &event);
    QCOMPARE(event.isAccepted(), accepted);
    QCOMPARE(bar.first(), expectedFirst);
    QTRY_VERIFY(!bar.animating());
}

void tst_ScrollWidgetBar::wheel_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("expectedFirst");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("down turns to the next page") << int(Qt::Horizontal) << QPoint(0, -120) << 2 << true;
    QTest::newRow("up at the start stays") << int(Qt::Horizontal) << QPoint(0, 120) << 0 << true;
    // The larger component decides here: 120 to the left outweighs 30 upwards and turns to the
    // next page.
    QTest::newRow("mostly horizontal, negative") << int(Qt::Horizontal) << QPoint(-120, 30) << 2 << true;
    // A purely vertical turn scrolls a horizontal bar, but one with a smaller horizontal part does
    // not and stays unaccepted. The vertical bar in the next row follows dy whatever dx is.
    QTest::newRow("horizontal bar, dx with larger dy") << int(Qt::Horizontal) << QPoint(-30, -120) << 0 << false;
    QTest::newRow("vertical bar, dx with larger dy") << int(Qt::Vertical) << QPoint(30, -120) << 2 << true;
}

void tst_ScrollWidgetBar::wheel()
{
    QFETCH(int, orientation);
    QFETCH(QPoint, angle);
    QFETCH(int, expectedFirst);
    QFETCH(bool, accepted);

    ColumnBar bar(Qt::Orientation(orientation), { 100, 100, 100, 100, 100 });
    prepare(bar, 300, 16, 0);
    // The pixel delta is left empty, so the angle alone drives the bar.
    QWheelEvent event(QPointF(10, 10), bar.mapToGlobal(QPointF(10, 10)), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&bar, &event);
    QCOMPARE(bar.first(), expectedFirst);
    QCOMPARE(event.isAccepted(), accepted);
    QTRY_VERIFY(!bar.animating());
}

void tst_ScrollWidgetBar::sizeHint_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("maxItems");
    QTest::addColumn<QSize>("expected");

    // Columns 50, 60, 70 (cross size 20), item indent 5, page indent 10, margins 1,2,3,4.
    QTest::newRow("all columns") << int(Qt::Horizontal) << 0 << QSize(50 + 5 + 60 + 5 + 70 + 20 + 4, 20 + 6);
    QTest::newRow("two columns at most") << int(Qt::Horizontal) << 2 << QSize(50 + 5 + 60 + 20 + 4, 20 + 6);
    QTest::newRow("vertical") << int(Qt::Vertical) << 0 << QSize(20 + 4, 50 + 5 + 60 + 5 + 70 + 20 + 6);
}

void tst_ScrollWidgetBar::sizeHint()
{
    QFETCH(int, orientation);
    QFETCH(int, maxItems);
    QFETCH(QSize, expected);

    ColumnBar bar(Qt::Orientation(orientation), { 50, 60, 70 });
    bar.setItemIndent(5);
    bar.setPageIndent(10);
    bar.setMargins(QMargins(1, 2, 3, 4));
    bar.setMaxViewItemCount(maxItems);
    // The hint comes from the columns and settings alone; the bar is neither shown nor laid out
    // before.
    QCOMPARE(bar.sizeHint(), expected);
}

void tst_ScrollWidgetBar::columnStepping()
{
    ColumnBar bar(Qt::Horizontal, { 100, 100, 100, 100, 100 });
    // With a step of 1, moveNext() advances by one column instead of a whole page, so the first
    // column becomes 1 and not 2.
    bar.setColumnStepping(1);
    prepare(bar, 300, 16, 0);
    bar.moveNext();
    QCOMPARE(bar.first(), 1);
    QTRY_VERIFY(!bar.animating());
    bar.moveTo(4);
    // Columns 3 and 4 take 200 of the 268 pixels and fill the last page, so the bar stops at 3
    // although column 4 was asked for.
    QCOMPARE(bar.first(), 3);
    QTRY_VERIFY(!bar.animating());
    // The last page is reached: no next button, and moveNext stays.
    QVERIFY(bar.d()->nextButton->isHidden());
    bar.moveNext();
    QCOMPARE(bar.first(), 3);
}

void tst_ScrollWidgetBar::nestedUpdatesLayOutOnce()
{
    CountingBar bar;
    bar.beginUpdate();
    bar.beginUpdate();
    bar.addWidget(new FixedWidget(QSize(40, 20)));
    bar.addWidget(new FixedWidget(QSize(40, 20)));
    bar.endUpdate();
    // One of the two beginUpdate() calls is still open, so neither the added widgets nor the inner
    // end may lay out yet.
    QCOMPARE(bar.itemLayouts, 0);
    QVERIFY(bar.isUpdating());
    bar.endUpdate();
    QCOMPARE(bar.itemLayouts, 1);
    QVERIFY(!bar.isUpdating());
    // An unmatched end neither lays out nor goes below zero.
    bar.endUpdate();
    QCOMPARE(bar.itemLayouts, 1);
    bar.addWidget(new FixedWidget(QSize(40, 20)));
    // Had the unmatched end pushed the depth below zero, this addition would not lay out at once
    // as it does here.
    QCOMPARE(bar.itemLayouts, 2);
}

void tst_ScrollWidgetBar::widgetsAndHiddenOnes()
{
    ScrollWidgetBar bar(nullptr, Qt::Horizontal);
    bar.setMargins(QMargins(3, 4, 0, 0));
    bar.setItemIndent(5);
    QList<QWidget *> widgets;
    for (int i = 0; i < 3; ++i)
        widgets.append(new FixedWidget(QSize(30 + i * 10, 20)));
    for (QWidget *w : widgets)
        bar.addWidget(w);
    for (QWidget *w : widgets)
        QCOMPARE(w->parentWidget(), bar.viewWidget());
    QCOMPARE(bar.getWidgetCount(), 3);
    QCOMPARE(bar.getColumnIndex(widgets.at(2)), 2);
    QCOMPARE(bar.getColumnSize(1), QSize(40, 20));

    // A hidden widget takes no space.
    widgets.at(1)->hide();
    // An empty pair of begin and end forces a layout, which takes the hidden widget into account.
    bar.beginUpdate();
    bar.endUpdate();
    QCOMPARE(widgets.at(0)->geometry(), QRect(3, 4, 30, 20));
    // The hidden widget drops out with its width of 40 and its indent, so the third starts at 3 +
    // 30 + 5 = 38. Positions are relative to the view and start at the margins; the page indent is
    // not part of them.
    QCOMPARE(widgets.at(2)->geometry(), QRect(3 + 30 + 5, 4, 50, 20));

    bar.removeWidget(widgets.at(0));
    QCOMPARE(bar.getWidgetCount(), 2);
    QCOMPARE(widgets.at(0)->parentWidget(), bar.viewWidget()); // kept, not deleted
    // Though still a child of the view, the widget is no longer a column.
    QCOMPARE(bar.getColumnIndex(widgets.at(0)), -1);
}

void tst_ScrollWidgetBar::getWidgetOutsideList()
{
    ScrollWidgetBar bar(nullptr, Qt::Horizontal);
    bar.addWidget(new FixedWidget(QSize(10, 10)));
    QVERIFY(bar.getWidget(0) != nullptr);
    // Indexes on either side of the list give null, and the size of such a column is invalid.
    QCOMPARE(bar.getWidget(-1), nullptr);
    QCOMPARE(bar.getWidget(1), nullptr);
    QCOMPARE(bar.getColumnSize(5), QSize());
}

void tst_ScrollWidgetBar::deletedWidgetLeavesList()
{
    // Created on the heap so that its destruction can be part of the test.
    auto *bar = new CountingBar;
    auto *a = new FixedWidget(QSize(30, 20));
    auto *b = new FixedWidget(QSize(40, 20));
    auto *c = new FixedWidget(QSize(50, 20));
    bar->addWidget(a);
    bar->addWidget(b);
    bar->addWidget(c);
    a->show();
    b->show();
    c->show();
    // Deleted behind the bar's back, without removeWidget(); the bar has to notice by itself and
    // move the later entry up.
    delete b;
    QCOMPARE(bar->getWidgetCount(), 2);
    QCOMPARE(bar->getWidget(1), c);
    // The next layout walks the list: no dangling entry (the sanitizer build sees it).
    bar->beginUpdate();
    bar->endUpdate();
    // With the default indent of 20, c moves to 30 + 20 = 50, directly behind a, with no gap left
    // for b.
    QCOMPARE(c->x(), 30 + bar->itemIndent());
    QCOMPARE(bar->sizeHint().width(), 30 + bar->itemIndent() + 50 + 2 * bar->pageIndent());
    // The bar's own destruction deletes the rest without touching the list.
    delete bar;
}

void tst_ScrollWidgetBar::focusChain()
{
    ScrollWidgetBar bar(nullptr, Qt::Horizontal);
    QList<QPushButton *> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.append(new QPushButton(QString::number(i)));
        bar.addWidget(buttons.last());
        buttons.last()->show();
    }
    bar.resize(300, 40);
    bar.show();
    // Only some platforms activate a shown window by themselves.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // A widget has focus only in the active window, so the order is expose, activate, wait, then
    // set the focus.
    bar.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&bar));
    buttons.at(0)->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return buttons.at(0)->hasFocus(); }));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Sent to the focused button, which passes the focus on along the tab order. That order has to
    // follow the order in which the buttons were added.
    QApplication::sendEvent(buttons.at(0), &tab);
    QVERIFY(buttons.at(1)->hasFocus());
    QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(buttons.at(1), &backtab);
    QVERIFY(buttons.at(0)->hasFocus());
}

void tst_ScrollWidgetBar::rightToLeft()
{
    // A row right to left runs from the right: its first widget at the
    // right, the button to the later ones at the left, pointing left.
    ScrollWidgetBar bar(nullptr, Qt::Horizontal);
    bar.setLayoutDirection(Qt::RightToLeft);
    bar.setAmimationSettings(1, QEasingCurve::Linear);
    QList<QWidget *> widgets;
    // Six widgets of 100 with five indents of 20 need 700 pixels in a bar of 300, so there are
    // later pages to go to.
    for (int i = 0; i < 6; ++i) {
        auto *widget = new FixedWidget(QSize(100, 20));
        widgets.append(widget);
        bar.addWidget(widget);
        widget->show();
    }
    bar.resize(300, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    bar.updateLayout();
    QVERIFY(bar.isMirrored());
    // Maps through the view into the bar's coordinates, so the result changes as the view slides
    // and has to be computed anew for each check.
    auto mapped = [&](int i) { return QRect(widgets.at(i)->mapTo(&bar, QPoint(0, 0)), widgets.at(i)->size()); };
    QVERIFY(mapped(0).right() <= bar.width() - 1);
    QVERIFY(mapped(0).left() > mapped(1).left());
    // QRect::right() is the last pixel inside, hence the extra 1: if the first widget began at
    // 200, the second would end at 179 and leave the 20 pixels from 180 to 199 free.
    QCOMPARE(mapped(1).right(), mapped(0).left() - bar.itemIndent() - 1);
    const auto *d = AbstractScrollWidgetBarPrivate::get(&bar);
    QVERIFY(d->nextButton->isVisible());
    QCOMPARE(d->nextButton->x(), 0);
    // Left goes on to the later widgets.
    const int before = mapped(5).left();
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&bar, &left);
    QTRY_VERIFY(d->scrollAnimation->state() == QAbstractAnimation::Stopped);
    // The later widgets lie to the left, so bringing them in slides the view to the right and
    // their left edge grows.
    QVERIFY(mapped(5).left() > before);
}

void tst_ScrollWidgetBar::buttonPainting_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::newRow("column") << Qt::Vertical;
    QTest::newRow("row") << Qt::Horizontal;
}

void tst_ScrollWidgetBar::buttonPainting()
{
    QFETCH(Qt::Orientation, orientation);
    // Declared before the bar, so it is destroyed after it; setStyle() does not take ownership.
    ScrollerStyle style;
    ColumnBar bar(orientation, { 100, 100, 100, 100, 100 });
    bar.setStyle(&style);
    // A style set on a widget does not pass to its children, so both buttons need it set
    // themselves.
    bar.d()->prevButton->setStyle(&style);
    bar.d()->nextButton->setStyle(&style);
    prepare(bar, 300, 16, 0);
    // On the middle page, starting at column 2 of 5, both buttons are shown and enabled.
    bar.moveNext();
    QTRY_VERIFY(!bar.animating());
    QCOMPARE(bar.d()->prevButton->sizeHint(), QSize(12, 12));

    // Showing and scrolling may already have painted the buttons, so the records start afresh
    // here.
    style.states.clear();
    style.types.clear();
    style.arrows.clear();
    // grab() paints at once, so the order of the two calls fixes the order of the records:
    // previous first, next second.
    bar.d()->prevButton->grab();
    bar.d()->nextButton->grab();
    if (orientation == Qt::Horizontal) {
        // Styles know menu scrollers as up and down only: a row's buttons
        // point along it.
        QVERIFY(style.states.isEmpty());
        QCOMPARE(style.arrows,
                 QList<QStyle::PrimitiveElement>({ QStyle::PE_IndicatorArrowLeft, QStyle::PE_IndicatorArrowRight }));
        return;
    }
    QCOMPARE(style.states.size(), 2);
    QCOMPARE(style.types, QList<QStyleOptionMenuItem::MenuItemType>(2, QStyleOptionMenuItem::Scroller));
    for (QStyle::State state : std::as_const(style.states)) {
        QVERIFY(state & QStyle::State_Enabled);
        QVERIFY(state & QStyle::State_Raised);
    }
    // The down-arrow flag is what tells the two scrollers apart; without it the style points the
    // arrow up.
    QVERIFY(!(style.states.at(0) & QStyle::State_DownArrow));
    QVERIFY(style.states.at(1) & QStyle::State_DownArrow);

    // A pressed button paints sunken.
    style.states.clear();
    bar.d()->nextButton->setDown(true);
    bar.d()->nextButton->grab();
    // value() gives an empty state if nothing was recorded, so the check then fails instead of
    // reading past the list.
    QVERIFY(style.states.value(0) & QStyle::State_Sunken);
}

QTEST_MAIN(tst_ScrollWidgetBar)
#include "tst_scrollwidgetbar.moc"
