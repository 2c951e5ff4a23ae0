// SPDX-License-Identifier: MIT
#include <navigationframe.h>
#include <navigationview.h>

#include <QtCore/qpointer.h>
#include <QtCore/qpropertyanimation.h>
#include <QtCore/qvariantanimation.h>
#include <QtGui/qaction.h>
#include <QtGui/qscreen.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qlabel.h>

namespace {

// How many device-independent pixels stand for one of the view's lengths:
// one, also at twice the density, where Qt scales (QT_SCALE_FACTOR=2), and
// more only on a screen of a higher logical DPI without Qt's scaling.
int factor()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen->devicePixelRatio() != 1.0)
        return 1;
    // 144 DPI gives 1.5, which rounds to 2, while 120 DPI gives 1.25 and stays at 1, so the tests
    // multiply their lengths by a whole number.
    return qRound(screen->logicalDotsPerInch() / 96.0);
}

// Ends running animations by moving their time to the end instead of stopping them: the last value
// is applied and `finished` is emitted, as after a full run. The search covers the whole tree
// below the widget, so the frame's page animations end along with the pane's, and geometry read
// afterwards is final.
void settle(QWidget *widget)
{
    const auto animations = widget->findChildren<QVariantAnimation *>();
    for (QVariantAnimation *animation : animations) {
        if (animation->state() == QAbstractAnimation::Running)
            animation->setCurrentTime(animation->totalDuration());
    }
}

// Picks the pane's animation out of the view's direct children by its target object. Animations
// that belong to deeper widgets are not considered, and the result is null when no animation
// targets the pane.
QPropertyAnimation *paneAnimation(NavigationView *view)
{
    const auto animations = view->findChildren<QPropertyAnimation *>(Qt::FindDirectChildrenOnly);
    for (QPropertyAnimation *animation : animations) {
        if (animation->targetObject() == view->viewMenuItems())
            return animation;
    }
    return nullptr;
}

QAbstractButton *button(NavigationView *view, const char *className)
{
    const auto buttons = view->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
    for (QAbstractButton *button : buttons) {
        // The name must match the object's own class exactly; a class derived from it would not be
        // found. Comparing names lets the tests find a button without its type.
        if (qstrcmp(button->metaObject()->className(), className) == 0)
            return button;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with the suffix _data fills the table for
// the test of the same name. Each test builds its own view, so no history, mode or pane state
// carries over from one to the next.
class tst_NavigationView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modeByWidth_data();
    void modeByWidth();
    void modeChangesMoveThePane();
    void rightToLeftMirrors_data();
    void rightToLeftMirrors();
    void menuButtonSlidesThePane();
    void backButton();
    void pageItems();
    void settingsItem();
    void removeAndDeleteItems();
    void widgetItem();
    void actionsMakeItems();
    void headerTitle();
    void deletionsWhileShown();
};

// The rows sit on both sides of the two limits, 1080 and 640, which belong to the wider mode. With
// a factor of 2, a width of 2160 is still Expanded and 2159 is Compact: the factor applies to the
// limit before the one is taken off.
void tst_NavigationView::modeByWidth_data()
{
    const int f = factor();
    QTest::addColumn<int>("width");
    QTest::addColumn<Zarvel::ExpandingMode>("mode");
    QTest::newRow("expanded threshold") << 1080 * f << Zarvel::Expanded;
    QTest::newRow("one less") << 1080 * f - 1 << Zarvel::Compact;
    QTest::newRow("compact threshold") << 640 * f << Zarvel::Compact;
    QTest::newRow("below compact") << 640 * f - 1 << Zarvel::Minimal;
    QTest::newRow("wide") << 1500 * f << Zarvel::Expanded;
    QTest::newRow("narrow") << 300 * f << Zarvel::Minimal;
}

// The mode follows the width, and with it the table of pane, header and
// frame rectangles.
void tst_NavigationView::modeByWidth()
{
    QFETCH(int, width);
    QFETCH(Zarvel::ExpandingMode, mode);
    const int f = factor();
    // The lengths behind the expected rectangles: 48 for the buttons and the closed pane, 320 for
    // the open pane and 52 for the header's height.
    const int b = 48 * f;
    const int p = 320 * f;
    const int h = 52 * f;
    const int height = 500 * f;
    NavigationView view;
    view.resize(width, height);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Geometry is compared below, so a pane still on its way would give a rectangle between two
    // states.
    settle(&view);
    QCOMPARE(view.expandingMode(), mode);
    // Coming from Expanded, a narrower mode closes the pane.
    QCOMPARE(view.isPaneOpen(), mode == Zarvel::Expanded);
    QRect pane;
    QRect header;
    QRect frame;
    // At factor 1 and width 1080, Expanded puts the pane at 0 to 319, the header at x 320 with 760
    // by 52, and the frame below it with 760 by 448. At width 640, Compact leaves the pane 48
    // wide, and header and frame get the remaining 592.
    switch (mode) {
    case Zarvel::Expanded:
        pane = QRect(0, 0, p, height);
        header = QRect(p, 0, width - p, h);
        frame = QRect(p, h, width - p, height - h);
        break;
    case Zarvel::Compact:
        pane = QRect(0, 0, b, height);
        header = QRect(b, 0, width - b, h);
        frame = QRect(b, h, width - b, height - h);
        break;
    default:
        // In Minimal the pane keeps its open width but lies wholly left of the view, from -320 to
        // -1 at factor 1, so header and frame take the full width.
        pane = QRect(-p, 0, p, height);
        header = QRect(0, 0, width, h);
        frame = QRect(0, h, width, height - h);
        break;
    }
    QCOMPARE(view.viewMenuItems()->geometry(), pane);
    QCOMPARE(view.header()->geometry(), header);
    QCOMPARE(view.frame()->geometry(), frame);
    QAbstractButton *back = button(&view, "NavigationViewBackButton");
    QAbstractButton *menu = button(&view, "NavigationViewMenuButton");
    QCOMPARE(back->geometry(), QRect(0, 0, b, b));
    // In Minimal the menu button stands to the right of the back button, otherwise below it. The
    // gap of 3 is not scaled: the offset is 51 at factor 1 and 99 at factor 2.
    QCOMPARE(menu->geometry(), mode == Zarvel::Minimal ? QRect(b + 3, 0, b, b) : QRect(0, b + 3, b, b));
    QCOMPARE(view.viewMenuItems()->blendType(),
             mode == Zarvel::Expanded ? MaterialWidget::BackgroundBlend : MaterialWidget::InAppBlend);
}

void tst_NavigationView::modeChangesMoveThePane()
{
    const int f = factor();
    NavigationView view;
    // The item is there so that its width can be followed along with the pane's; its size hint
    // depends on both the mode and the pane's state.
    NavigationViewPageItem *item = view.addPageItem(QIcon(), QStringLiteral("page"), new QLabel(QStringLiteral("x")));
    view.resize(1200 * f, 500 * f);
    view.show();
    settle(&view);
    QVERIFY(view.isPaneOpen());
    QCOMPARE(item->sizeHint().width(), 320 * f);
    QCOMPARE(item->geometry(), QRect(0, 0, 320 * f, 48 * f));
    // Shrinking to Compact closes the pane at once: items are 48 wide.
    view.resize(800 * f, 500 * f);
    QCOMPARE(view.expandingMode(), Zarvel::Compact);
    QVERIFY(!view.isPaneOpen());
    // There is no settle() after this resize on purpose: the pane must already have its new width,
    // without an animation leading there.
    QVERIFY(paneAnimation(&view)->state() != QAbstractAnimation::Running);
    QCOMPARE(item->sizeHint().width(), 48 * f);
    QCOMPARE(item->width(), 48 * f);
    QCOMPARE(view.viewMenuItems()->width(), 48 * f);
    // Compact to Minimal keeps the pane's state; it moves out of the view.
    view.resize(500 * f, 500 * f);
    QVERIFY(!view.isPaneOpen());
    // QRect::right() is x + width - 1, so -1 means that the pane ends just before the view's first
    // column, whatever its width.
    QCOMPARE(view.viewMenuItems()->geometry().right(), -1);
    // Minimal items are as wide as the open pane.
    QCOMPARE(item->sizeHint().width(), 320 * f);
    // Opened in Minimal, the pane has to stay open when the view grows to Compact, the counterpart
    // of the closed pane kept on the way down.
    view.setPaneOpen(true);
    settle(&view);
    view.resize(800 * f, 500 * f);
    QVERIFY(view.isPaneOpen());
    // Growing back to Expanded opens it.
    view.setPaneOpen(false);
    // The pane is closed and at rest before the view grows, so that finding it open afterwards can
    // only come from the change to Expanded.
    settle(&view);
    view.resize(1100 * f, 500 * f);
    QVERIFY(view.isPaneOpen());
    QCOMPARE(view.viewMenuItems()->geometry(), QRect(0, 0, 320 * f, 500 * f));
    // A mode set by hand stays until a resize computes another.
    view.setExpandingMode(Zarvel::Minimal);
    QCOMPARE(view.header()->geometry(), QRect(0, 0, 1100 * f, 52 * f));
    // One pixel more is enough: a resize to the same size would send no resize event, and the mode
    // would not be computed again. 1101 lies above the limit of 1080, so Expanded returns.
    view.resize(1101 * f, 500 * f);
    QCOMPARE(view.expandingMode(), Zarvel::Expanded);
}

// Widths are given without the factor here, since the test itself multiplies them. The rows pair
// the modes with the pane's state because an open pane in Compact or Minimal has another rectangle
// than a closed one.
void tst_NavigationView::rightToLeftMirrors_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("open");
    QTest::newRow("expanded") << 1200 << true;
    QTest::newRow("compact") << 800 << false;
    QTest::newRow("compact, pane open") << 800 << true;
    QTest::newRow("minimal, pane open") << 500 << true;
    QTest::newRow("minimal") << 500 << false;
}

void tst_NavigationView::rightToLeftMirrors()
{
    // Every part lies where the left-to-right layout puts it, reflected in
    // the view's vertical centre line, also after a change of direction.
    QFETCH(int, width);
    QFETCH(bool, open);
    const int f = factor();
    NavigationView view;
    view.addPageItem(QIcon(), QStringLiteral("page"), new QLabel(QStringLiteral("x")));
    view.resize(width * f, 500 * f);
    view.show();
    // Set after showing, because the mode computed from the width may already have opened or
    // closed the pane; the row's value has the last word.
    view.setPaneOpen(open);
    settle(&view);
    const QList<QWidget *> parts = {view.viewMenuItems(), view.header(), view.frame(),
                                    button(&view, "NavigationViewBackButton"),
                                    button(&view, "NavigationViewMenuButton")};
    QList<QRect> ltr;
    for (QWidget *part : parts) {
        // A null entry means that a button was not found by its class name; the test stops here
        // instead of reading its geometry.
        QVERIFY(part);
        ltr.append(part->geometry());
    }
    const auto mirrored = [&view](const QRect &r) {
        // In a view 1200 wide, a pane from 0 to 319 is mirrored to x = 1200 - 1 - 319 = 880 and
        // ends at 1199. A closed Minimal pane, whose right edge is -1, lands at x = 500 in a view
        // 500 wide, just outside on the other side.
        return QRect(view.width() - 1 - r.right(), r.top(), r.width(), r.height());
    };
    view.setLayoutDirection(Qt::RightToLeft);
    // Compared without settle() in between: a change of direction has to move the parts at once.
    for (int i = 0; i < parts.size(); ++i)
        QCOMPARE(parts.at(i)->geometry(), mirrored(ltr.at(i)));
    view.setLayoutDirection(Qt::LeftToRight);
    for (int i = 0; i < parts.size(); ++i)
        QCOMPARE(parts.at(i)->geometry(), ltr.at(i));
}

void tst_NavigationView::menuButtonSlidesThePane()
{
    const int f = factor();
    NavigationView view;
    view.resize(800 * f, 500 * f);
    view.show();
    QCOMPARE(view.expandingMode(), Zarvel::Compact);
    QAbstractButton *menu = button(&view, "NavigationViewMenuButton");
    menu->click();
    QVERIFY(view.isPaneOpen());
    QPropertyAnimation *animation = paneAnimation(&view);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    QCOMPARE(animation->duration(), 250);
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::OutExpo);
    // From here the test sets the animation's time itself, so the widths checked do not depend on
    // how fast the machine runs.
    animation->setCurrentTime(0);
    QCOMPARE(view.viewMenuItems()->width(), 48 * f);
    animation->setCurrentTime(60);
    // OutExpo covers about 81 percent of the way after 60 of 250 ms, which is a width of roughly
    // 268 between 48 and 320. The test only asks for a value strictly in between.
    QVERIFY(view.viewMenuItems()->width() > 48 * f && view.viewMenuItems()->width() < 320 * f);
    animation->setCurrentTime(250);
    QCOMPARE(view.viewMenuItems()->geometry(), QRect(0, 0, 320 * f, 500 * f));
    // The open pane lies over the frame in Compact mode.
    QCOMPARE(view.frame()->x(), 48 * f);
    menu->click();
    QVERIFY(!view.isPaneOpen());
    // Closing is followed through the pointer fetched before the first click, so the view has to
    // use the same animation object in both directions.
    animation->setCurrentTime(250);
    QCOMPARE(view.viewMenuItems()->width(), 48 * f);
    // In Expanded mode the pane changes at once.
    view.resize(1200 * f, 500 * f);
    settle(&view);
    // Growing to Expanded has opened the pane again, so this click closes it.
    menu->click();
    QVERIFY(!view.isPaneOpen());
    QVERIFY(animation->state() != QAbstractAnimation::Running);
    QCOMPARE(view.viewMenuItems()->width(), 48 * f);
    // Unlike in Compact, the frame follows the pane here: it moves left to 48 and gains the width
    // that the pane gives up.
    QCOMPARE(view.frame()->x(), 48 * f);
}

void tst_NavigationView::backButton()
{
    const int f = factor();
    NavigationView view;
    auto *first = new QLabel(QStringLiteral("first"));
    auto *second = new QLabel(QStringLiteral("second"));
    NavigationViewPageItem *one = view.addPageItem(QIcon(), QStringLiteral("one"), first);
    view.addPageItem(QIcon(), QStringLiteral("two"), second);
    view.resize(1200 * f, 500 * f);
    view.show();
    QAbstractButton *back = button(&view, "NavigationViewBackButton");
    // At the start of the history the back button closes the open pane.
    QVERIFY(view.isPaneOpen());
    back->click();
    QVERIFY(!view.isPaneOpen());
    // With no history and the pane already closed there is nothing left to do; a second click must
    // not open the pane again.
    back->click();
    QVERIFY(!view.isPaneOpen());
    view.frame()->navigateTo(first);
    view.frame()->navigateTo(second);
    settle(&view);
    QCOMPARE(view.frame()->page(), second);
    // The pane is opened so that both uses of the button are possible. The history goes first: the
    // page changes and the pane stays open, as the last check shows.
    view.setPaneOpen(true);
    back->click();
    settle(&view);
    QCOMPARE(view.frame()->page(), first);
    // The selection follows the frame's page, although no item was clicked.
    QCOMPARE(view.currentItem(), one);
    QVERIFY(view.isPaneOpen());
}

void tst_NavigationView::pageItems()
{
    const int f = factor();
    NavigationView view;
    auto *page = new QLabel(QStringLiteral("page"));
    NavigationViewPageItem *item = view.addPageItem(SegoeMDL2Font::Home, QStringLiteral("Home"), page);
    // Set before the click, because the frame stores the transition in the history entry it makes
    // during navigation, and pageTransition() reads it from there.
    item->setTransition(Zarvel::Entrance);
    // The page waits hidden in the frame.
    QCOMPARE(page->parentWidget(), view.frame());
    QVERIFY(page->isHidden());
    QVERIFY(!item->icon().isNull());
    view.resize(1200 * f, 500 * f);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A real mouse click on the item, so its own mouse handling has to lead to the navigation, not
    // a direct call to the frame.
    QTest::mouseClick(item, Qt::LeftButton);
    settle(&view);
    QCOMPARE(view.frame()->page(), page);
    QCOMPARE(view.frame()->title(), QStringLiteral("Home"));
    QCOMPARE(view.frame()->pageTransition(), Zarvel::Entrance);
    QCOMPARE(view.currentItem(), item);
    QCOMPARE(view.findItemByPage(page), item);
    // The selection bar shows at the item's left edge, in a colour that is
    // not the item's background.
    const QImage image = item->grab().toImage();
    // The sample near the top right corner stands for the plain background. The left edge must
    // differ from it at half height but equal it near the top, so the bar is shorter than the
    // item.
    const QColor background = image.pixelColor(item->width() - 2, 2);
    QVERIFY(image.pixelColor(1, item->height() / 2) != background);
    QCOMPARE(image.pixelColor(1, 2), background);
    // A page without an item clears the selection.
    auto *loose = new QLabel(QStringLiteral("loose"));
    view.frame()->navigateTo(loose);
    // The frame finds neither a history entry nor an item for this page, so its title stays empty
    // as well.
    QCOMPARE(view.currentItem(), nullptr);
    QCOMPARE(view.frame()->title(), QString());
    // An item without a page navigates nowhere.
    auto *empty = view.addPageItem(QIcon(), QStringLiteral("empty"), nullptr);
    QTest::mouseClick(empty, Qt::LeftButton);
    // The page shown before the click is still there, so a null page neither replaces nor hides
    // it.
    QCOMPARE(view.frame()->page(), loose);
    // The view gives pages without an item back when it goes: the host's.
    delete loose;
}

void tst_NavigationView::settingsItem()
{
    const int f = factor();
    NavigationView view;
    view.resize(1200 * f, 500 * f);
    view.show();
    NavigationViewPageItem *settings = view.settingsItem();
    // The second call returns the item made before instead of adding another one.
    QCOMPARE(view.settingsItem(), settings);
    QCOMPARE(settings->text(), QStringLiteral("Settings"));
    QVERIFY(!settings->icon().isNull());
    // The settings item has no page yet, but a search for a null page must not find it.
    QCOMPARE(view.findItemByPage(nullptr), nullptr);
    // One pixel more makes the view lay itself out again with the settings item in place.
    view.resize(1201 * f, 500 * f);
    // At the pane's bottom, the item bar above it.
    QCOMPARE(settings->geometry().bottom(), view.viewMenuItems()->height() - 1);
    QCOMPARE(settings->x(), 0);
    QVERIFY(view.viewMenuItems()->itemBar()->geometry().bottom() < settings->y());
    // Clicking navigates only once it has a page.
    QTest::mouseClick(settings, Qt::LeftButton);
    QCOMPARE(view.frame()->page(), nullptr);
    auto *page = new QLabel(QStringLiteral("settings"));
    settings->setPage(page);
    QTest::mouseClick(settings, Qt::LeftButton);
    QCOMPARE(view.frame()->page(), page);
    QCOMPARE(view.currentItem(), settings);
}

void tst_NavigationView::removeAndDeleteItems()
{
    NavigationView view;
    view.resize(1200, 500);
    view.show();
    // QPointer becomes null when its object is deleted, which is how this test tells handed back
    // from deleted.
    QPointer<QWidget> page = new QLabel(QStringLiteral("a"));
    QPointer<NavigationViewPageItem> item = view.addPageItem(QIcon(), QStringLiteral("a"), page);
    view.frame()->navigateTo(page);
    // removeItem hands item and page back, out of the frame's history too.
    view.removeItem(item);
    // Without a parent, item and page belong to the caller again, and nothing else will delete
    // them.
    QCOMPARE(item->parentWidget(), nullptr);
    QCOMPARE(page->parentWidget(), nullptr);
    QCOMPARE(view.frame()->getHistoryIndex(page), -1);
    QCOMPARE(view.findItemByPage(page), nullptr);
    // Removing an item that is no longer in the view has to leave it alive, and adding it twice
    // must count once.
    view.removeItem(item);
    view.addItem(item);
    view.addItem(item);
    QCOMPARE(view.viewMenuItems()->itemBar()->getWidgetCount(), 1);
    // The page enters the history again, so the following deletion has a shown page to deal with.
    view.frame()->navigateTo(page);
    // Deleting a page item deletes its page; the frame drops it.
    delete item.data();
    QVERIFY(page.isNull());
    // The history held only this page, so the frame is left without one.
    QCOMPARE(view.frame()->page(), nullptr);
    QCOMPARE(view.viewMenuItems()->itemBar()->getWidgetCount(), 0);
    // clear() deletes every item with its page.
    QPointer<QWidget> second = new QLabel(QStringLiteral("b"));
    view.addPageItem(QIcon(), QStringLiteral("b"), second);
    // An entry without a page, so that the final count of 0 also shows that clear() is not limited
    // to page items.
    view.addHeader(QStringLiteral("header"));
    view.clear();
    QVERIFY(second.isNull());
    QCOMPARE(view.viewMenuItems()->itemBar()->getWidgetCount(), 0);
}

void tst_NavigationView::widgetItem()
{
    NavigationView view;
    view.resize(1200, 500);
    view.show();
    QPointer<QLabel> first = new QLabel(QStringLiteral("first"));
    NavigationViewWidgetItem *item = view.addWidgetItem(SegoeMDL2Font::Search, first);
    QCOMPARE(first->parentWidget(), item);
    QCOMPARE(item->text(), QString());
    QCOMPARE(item->width(), 320);
    // The widget starts after the 48 wide icon column and leaves a fifth of 48 free at the end:
    // 320 - 48 - 9.6 = 262.4, cut to 262.
    QCOMPARE(first->geometry(), QRect(48, 0, int((item->width() - 48) - 0.2 * 48), item->height()));
    QCOMPARE(item->sizeHint().height(), first->sizeHint().height());
    QPointer<QLabel> second = new QLabel(QStringLiteral("second"));
    // A replaced widget is deleted by the item, not handed back.
    item->setWidget(second);
    QVERIFY(first.isNull());
    QCOMPARE(second->parentWidget(), item);
    // Setting the widget that is already there must not run into that deletion, or the item would
    // be left with a dangling pointer.
    item->setWidget(second);
    QVERIFY(!second.isNull());
    delete item;
    QVERIFY(second.isNull());
}

void tst_NavigationView::actionsMakeItems()
{
    NavigationView view;
    view.resize(1200, 500);
    view.show();
    auto *menu = new QLabel(QStringLiteral("menu"), &view);
    QAction *action = view.addAction(QIcon(), QStringLiteral("act"), menu);
    QAction *separator = view.addSeparator();
    QPointer<NavigationViewItem> item = view.itemByAction(action);
    QVERIFY(item != nullptr);
    QCOMPARE(item->actualText(), QStringLiteral("act"));
    QVERIFY(qobject_cast<NavigationViewItemSeparator *>(view.itemByAction(separator)) != nullptr);
    // A separator cannot be activated, so keyboard focus has to pass it by.
    QCOMPARE(view.itemByAction(separator)->focusPolicy(), Qt::NoFocus);
    QSignalSpy triggered(action, &QAction::triggered);
    QTest::mouseClick(item, Qt::LeftButton);
    // Exactly one signal: a click that reached the action by two paths would count 2.
    QCOMPARE(triggered.count(), 1);
    // Removing the action deletes its item.
    view.removeAction(action);
    QVERIFY(item.isNull());
    QCOMPARE(view.itemByAction(action), nullptr);
    // What remains is the separator's item.
    QCOMPARE(view.viewMenuItems()->itemBar()->getWidgetCount(), 1);
    // Qt's own overloads add items as well.
    QAction *plain = view.addAction(QStringLiteral("plain"));
    QVERIFY(view.itemByAction(plain) != nullptr);
    // Deleting the action has the same effect on its item as removing it: the count falls back to
    // the separator alone.
    delete plain;
    QCOMPARE(view.viewMenuItems()->itemBar()->getWidgetCount(), 1);
}

void tst_NavigationView::headerTitle()
{
    NavigationView view;
    view.resize(1200, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *page = new QLabel(QStringLiteral("page"));
    view.frame()->navigateTo(page, QStringLiteral("Stored title"));
    settle(&view);
    // The header has no title of its own, so any text in the picture below comes from the title
    // stored in the frame's history.
    QVERIFY(view.header()->title().isEmpty());
    // The frame's title is drawn, readable on the header's colour.
    const QImage image = view.header()->grab().toImage();
    const int background = qGray(view.header()->palette().color(QPalette::Window).rgb());
    int strongest = 0;
    // The whole picture is searched for the grey value farthest from the background, so neither
    // the font nor the text's position matters.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            strongest = qMax(strongest, qAbs(qGray(image.pixel(x, y)) - background));
    }
    // Grey values run from 0 to 255; on a background of 240, for instance, some pixel must be 140
    // or darker. On failure the message gives the difference reached.
    QVERIFY2(strongest >= 100, qPrintable(QString::number(strongest)));
    view.header()->setTitle(QStringLiteral("Own"));
    QCOMPARE(view.header()->title(), QStringLiteral("Own"));
}

// The host deletes pages, items and the view while they show, and inside
// the frame's signals that reach the view.
void tst_NavigationView::deletionsWhileShown()
{
    // Made on the heap, because the last step deletes the view from inside a signal handler.
    auto *view = new NavigationView;
    view->resize(1200, 500);
    view->show();
    QPointer<QWidget> a = new QLabel(QStringLiteral("a"));
    QPointer<QWidget> b = new QLabel(QStringLiteral("b"));
    QPointer<NavigationViewPageItem> itemA = view->addPageItem(QIcon(), QStringLiteral("a"), a);
    QPointer<NavigationViewPageItem> itemB = view->addPageItem(QIcon(), QStringLiteral("b"), b);
    view->frame()->navigateTo(a);
    settle(view);
    // The page itself goes while shown: its item stays, without a page.
    delete a.data();
    QCOMPARE(itemA->page(), nullptr);
    QCOMPARE(view->frame()->page(), nullptr);
    // The item's page is null by now, so the click must find nothing to show and must not touch
    // the deleted page.
    QTest::mouseClick(itemA, Qt::LeftButton);
    // An item deleted inside the navigation its click started.
    connect(view->frame(), &NavigationFrame::navigated, view, [&](QWidget *) { delete itemB.data(); });
    // The handler runs while the frame is still inside navigateTo(), before the page enters the
    // history. Item and page are gone when the signal returns, and the frame has to notice that
    // before it stores the pointer.
    QTest::mouseClick(itemB, Qt::LeftButton);
    QVERIFY(itemB.isNull());
    QVERIFY(b.isNull());
    settle(view);
    QCOMPARE(view->frame()->page(), nullptr);
    // The view itself deleted inside the frame's signal.
    QPointer<NavigationView> guard(view);
    QPointer<QWidget> c = new QLabel(QStringLiteral("c"));
    view->addPageItem(QIcon(), QStringLiteral("c"), c);
    // This signal comes before the navigation changes anything. The frame dies with the view
    // during its own emission, so it may not use its members once the handler returns.
    connect(view->frame(), &NavigationFrame::aboutToBeNavigated, view, [view](QWidget *, bool &) { delete view; });
    view->frame()->navigateTo(c);
    QVERIFY(guard.isNull());
    // The page was still owned through its item, so it goes with the view.
    QVERIFY(c.isNull());
}

// Provides a main() that creates the application object first, which widgets need, and then runs
// the test slots.
QTEST_MAIN(tst_NavigationView)
#include "tst_navigationview.moc"
