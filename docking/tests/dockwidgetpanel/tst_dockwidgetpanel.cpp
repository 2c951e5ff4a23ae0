// SPDX-License-Identifier: MIT
#include <dockpanelmanager_p.h>
#include <dockpaneloptions.h>
#include <docktabbedlayoutpanel_p.h>
#include <docktitlebar_p.h>
#include <dockwidgetpanel_p.h>
#include <dockstyleoption.h>

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qframe.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qwidgetaction.h>

#include <algorithm>
#include <memory>

using Features = DockWidgetPanel::DockPanelFeatures;

namespace
{
// A plain window with a manager and no central widget. It is not shown here; tests that need
// exposure or focus show it themselves.
struct Host
{
    Host()
        : widget(std::make_unique<QWidget>())
    {
        widget->resize(640, 480);
        // Host does not delete the manager; it is given the window as its parent.
        manager = new DockPanelManager(widget.get());
    }

    std::unique_ptr<QWidget> widget;
    DockPanelManager *manager = nullptr;
};

// Null both when the panel has no title bar and when a host has installed a widget of another
// class.
DockTitleBar *titleBarOf(const DockWidgetPanel *panel)
{
    return qobject_cast<DockTitleBar *>(panel->titleBar());
}

// The visible standard buttons from left to right, by type: "m" menu, "a"
// auto hide, "c" close.
QString visibleButtons(const DockTitleBar *bar)
{
    // findChildren() follows creation order, not screen order, hence the sort by left edge below.
    // The bar needs a size first, or the positions mean nothing.
    QList<DockWidgetTitleButton *> buttons = bar->findChildren<DockWidgetTitleButton *>();
    // isHidden() and not isVisible(): in a window that was not shown isVisible() is false for each
    // button, while isHidden() still tells which ones were switched off.
    buttons.removeIf([](const DockWidgetTitleButton *button) { return button->isHidden(); });
    std::sort(buttons.begin(), buttons.end(),
              [](const QWidget *a, const QWidget *b) { return a->geometry().left() < b->geometry().left(); });
    QString result;
    // The type is an index into the literal: 0 gives c, 1 gives a and 2 gives m. Buttons of types
    // 2, 1 and 0 from left to right read "mac". Higher types have no letter here.
    for (const DockWidgetTitleButton *button : std::as_const(buttons))
        result += QLatin1Char("cam"[button->typeButton()]);
    return result;
}

// The title bar reads the kind of button from this dynamic property, and the button returns it
// from typeButton(). The parent owns the action.
QAction *typedAction(QObject *parent, int type)
{
    auto *action = new QAction(QStringLiteral("T%1").arg(type), parent);
    action->setProperty("Type_Button", type);
    return action;
}
} // namespace

// Checks title bar, features, frame, menu, drag and layout of a single panel. Some tests use a
// bare title bar in a plain parent, others a panel that belongs to a manager.
class tst_DockWidgetPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonsFollowFeatures_data();
    void buttonsFollowFeatures();
    void buttonsEmitTheirSignals_data();
    void buttonsEmitTheirSignals();
    void removedActionTakesItsButton();
    void widgetActionIsHandedBack();
    void gripAndSizeHints();
    void activeLookRefusedWhileTitleButtonHasFocus();
    void autoHideButtonShowsPinOrPinned();
    void featuresMaskedAndSignalledOnce();
    void noCaptionDropsAndRebuildsTheTitleBar();
    void managerDefaultsAddToFeatures();
    void allowedAreasKeepLowBits();
    void frameStyleFromContent_data();
    void frameStyleFromContent();
    void menuEntries_data();
    void menuEntries();
    void dragStartsPastTheDistance();
    void layoutStacksTitleOverContent();
    void contentDeletedWhileShown();
    void titleBarDeletedByHost();
    void placeholderFillsNarrowPanel();
};

void tst_DockWidgetPanel::buttonsFollowFeatures_data()
{
    QTest::addColumn<int>("features");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<bool>("movable");

    // The value is the one a new panel reports, as featuresMaskedAndSignalledOnce() confirms.
    QTest::newRow("default") << 0xb7 << QStringLiteral("mac") << true;
    QTest::newRow("closable") << int(DockWidgetPanel::DockPanelClosable) << QStringLiteral("c") << false;
    QTest::newRow("hideable") << int(DockWidgetPanel::DockPanelHideable) << QStringLiteral("a") << false;
    QTest::newRow("menu") << int(DockWidgetPanel::DockPanelMenuButton) << QStringLiteral("m") << false;
    QTest::newRow("menu and close") << int(DockWidgetPanel::DockPanelMenuButton | DockWidgetPanel::DockPanelClosable)
                                    << QStringLiteral("mc") << false;
    // Neither feature has a button of its own, so the bar is empty, yet the panel can be moved.
    // The rows with buttons alone are not movable.
    QTest::newRow("floatable and dockable") << int(DockWidgetPanel::DockPanelFloatable | DockWidgetPanel::DockPanelDockable)
                                            << QString() << true;
    QTest::newRow("none") << 0 << QString() << false;
}

void tst_DockWidgetPanel::buttonsFollowFeatures()
{
    QFETCH(int, features);
    QFETCH(QString, buttons);
    QFETCH(bool, movable);

    Host host;
    auto *panel = new DockWidgetPanel(QStringLiteral("Output"), host.manager);
    panel->setFeatures(Features(features));
    DockTitleBar *bar = titleBarOf(panel);
    QVERIFY(bar != nullptr);
    // The panel is not laid out, so the bar gets its size directly. That places the buttons, which
    // the order and containment checks below need.
    bar->resize(300, bar->minimumSizeHint().height());
    QCOMPARE(visibleButtons(bar), buttons);
    QCOMPARE(bar->isMovable(), movable);

    // The size hint counts the visible buttons only; each sits inside the bar.
    int width = 0;
    for (const DockWidgetTitleButton *button : bar->findChildren<DockWidgetTitleButton *>()) {
        if (button->isHidden())
            continue;
        // Summed independently from the individual hints. For the rows without buttons the sum
        // stays 0.
        width += button->sizeHint().width();
        QVERIFY(bar->rect().contains(button->geometry()));
    }
    QCOMPARE(bar->buttonsSizeHint().width(), width);
    // The minimum width equals that of the buttons, so the caption claims no space and may be cut
    // off in a narrow bar.
    QCOMPARE(bar->minimumSizeHint().width(), width);
}

void tst_DockWidgetPanel::buttonsEmitTheirSignals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("closeCount");
    QTest::addColumn<int>("autoHideCount");
    QTest::addColumn<int>("menuCount");
    QTest::newRow("close") << 0 << 1 << 0 << 0;
    QTest::newRow("auto hide") << 1 << 0 << 1 << 0;
    QTest::newRow("menu") << 2 << 0 << 0 << 1;
    // An unknown type still gets a button, but clicking it emits none of the three signals.
    QTest::newRow("unknown type") << 7 << 0 << 0 << 0;
}

void tst_DockWidgetPanel::buttonsEmitTheirSignals()
{
    QFETCH(int, type);
    QFETCH(int, closeCount);
    QFETCH(int, autoHideCount);
    QFETCH(int, menuCount);

    QWidget parent;
    // The bar is a child of the stack widget and is destroyed with it.
    auto *bar = new DockTitleBar(&parent);
    QSignalSpy closeSpy(bar, &DockTitleBar::closeClicked);
    QSignalSpy autoHideSpy(bar, &DockTitleBar::autoHideClicked);
    QSignalSpy menuSpy(bar, &DockTitleBar::menuClicked);
    bar->addAction(typedAction(bar, type));
    const QList<DockWidgetTitleButton *> buttons = bar->findChildren<DockWidgetTitleButton *>();
    // Checked before first() is used, which needs a non-empty list.
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->typeButton(), type);
    // The menu button opens its menu on press; the other types, including the unknown one, keep
    // the delayed mode.
    QCOMPARE(buttons.first()->popupMode(), type == 2 ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
    buttons.first()->click();
    QCOMPARE(closeSpy.size(), closeCount);
    QCOMPARE(autoHideSpy.size(), autoHideCount);
    QCOMPARE(menuSpy.size(), menuCount);
}

void tst_DockWidgetPanel::removedActionTakesItsButton()
{
    QWidget parent;
    auto *bar = new DockTitleBar(&parent);
    bar->resize(300, 24);
    // This action has no type property, so it stands for an ordinary action that a host adds next
    // to the standard ones.
    QAction *plain = new QAction(QStringLiteral("Pin all"), bar);
    QAction *close = typedAction(bar, 0);
    bar->addAction(plain);
    bar->addAction(close);
    // The size hint leaves out hidden buttons, so the close button must be visible for the width
    // comparison further down to hold.
    bar->setCloseButtonVisible(true);
    QCOMPARE(bar->findChildren<QToolButton *>().size(), 2);
    // The plain action was added first, so its button comes first in creation order. The
    // defaultAction() check confirms this.
    QPointer<QToolButton> plainButton = bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly).first();
    QCOMPARE(plainButton->defaultAction(), plain);

    bar->removeAction(plain);
    // The button is gone at once. No events are processed here, so a deferred deletion would not
    // pass.
    QVERIFY(plainButton.isNull());
    QCOMPARE(bar->buttonsSizeHint().width(), bar->findChildren<DockWidgetTitleButton *>().first()->sizeHint().width());
    // Removing an action the bar never had changes nothing.
    QAction stranger;
    // The stranger has no button in the bar. The call must leave the remaining one in place.
    bar->removeAction(&stranger);
    QCOMPARE(bar->findChildren<QToolButton *>().size(), 1);
}

void tst_DockWidgetPanel::widgetActionIsHandedBack()
{
    QWidget parent;
    auto *bar = new DockTitleBar(&parent);
    bar->resize(300, 24);
    // Created without a parent to show that adding it makes the bar its parent.
    auto *action = new QWidgetAction(nullptr);
    auto *label = new QLabel(QStringLiteral("3 errors"));
    action->setDefaultWidget(label);
    bar->addAction(action);
    QCOMPARE(action->parent(), bar);
    // No button is made for a widget action; its own widget is placed in the bar and counts
    // towards the size hint.
    QCOMPARE(label->parentWidget(), bar);
    QVERIFY(!label->isHidden());
    QVERIFY(bar->buttonsSizeHint().width() >= label->sizeHint().width());

    bar->removeAction(action);
    // Nothing else was added, so the hint falls back to zero. The action and its label both still
    // exist at this point.
    QCOMPARE(bar->buttonsSizeHint(), QSize(0, 0));
    // The action owns its default widget again and deletes it with itself.
    QPointer<QLabel> guard(label);
    // The test deletes the action itself. QWidgetAction destroys its default widget with it, which
    // works only if the bar has released the label.
    delete action;
    QVERIFY(guard.isNull());
}

void tst_DockWidgetPanel::gripAndSizeHints()
{
    // Without a parent both hints are zero, unlike the bars in the other tests.
    DockTitleBar orphan;
    QCOMPARE(orphan.minimumSizeHint(), QSize(0, 0));
    QCOMPARE(orphan.sizeHint(), QSize(0, 0));

    QWidget parent;
    auto *bar = new DockTitleBar(&parent);
    bar->setCaption(QStringLiteral("Solution Explorer"));
    bar->resize(400, 24);
    DockTitleBarStyleOption option;
    bar->initStyleOption(&option);
    // The bar is not movable yet, so there is no grip to draw.
    QVERIFY(option.gripRect.isNull());
    QCOMPARE(option.title, QStringLiteral("Solution Explorer"));
    QVERIFY(!(option.state & QStyle::State_Active));

    bar->setMovable(true);
    bar->initStyleOption(&option);
    const QFontMetrics metrics(bar->font());
    // The grip starts after the caption and two widths of the letter X: a caption of 110 pixels
    // and an X of 8 give 126.
    const int left = metrics.horizontalAdvance(QStringLiteral("Solution Explorer")) + 2 * metrics.horizontalAdvance(QLatin1Char('X'));
    QCOMPARE(option.gripRect.left(), left);
    // QRect::right() is left plus width minus one. Starting at 126, a grip 275 wide gives 400, the
    // width set for the bar.
    QCOMPARE(option.gripRect.right(), 400);
    QCOMPARE(option.buttonsSize, QSize(0, 0));
    bar->initStyleOption(nullptr); // ignored

    // The title height grows with a tall item.
    const int plain = bar->titleHeight();
    auto *action = new QWidgetAction(bar);
    auto *tall = new QLabel;
    // Twenty pixels above the current title height, so the item and not the font decides the new
    // height.
    tall->setFixedHeight(plain + 20);
    action->setDefaultWidget(tall);
    bar->addAction(action);
    // Strictly greater, because the bar adds some space around its tallest item: with a plain
    // height of 20 the label is 40 and the title more than that.
    QVERIFY(bar->titleHeight() > plain + 20);
}

void tst_DockWidgetPanel::activeLookRefusedWhileTitleButtonHasFocus()
{
    QWidget window;
    auto *bar = new DockTitleBar(&window);
    auto *other = new QWidget(&window);
    // A plain QWidget has no focus policy by default; this makes it a normal target for the focus.
    other->setFocusPolicy(Qt::StrongFocus);
    bar->addAction(typedAction(bar, 0));
    bar->setCloseButtonVisible(true);
    window.resize(300, 100);
    bar->setGeometry(0, 0, 300, 24);
    other->setGeometry(0, 30, 300, 60);
    window.show();
    // Focus changes show up in QApplication::focusWidget() only when the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    DockWidgetTitleButton *close = bar->findChildren<DockWidgetTitleButton *>().first();
    close->setFocus();
    QCOMPARE(QApplication::focusWidget(), close);
    // While one of its own buttons has the focus the bar declines the active look, and
    // setTitleActive(true) is ignored without an error.
    QVERIFY(!bar->checkSetFocus());
    bar->setTitleActive(true);
    QVERIFY(!bar->isTitleActive());

    other->setFocus();
    QCOMPARE(QApplication::focusWidget(), other);
    // Parks the pointer below both widgets: the bar covers rows 0 to 23 and the other widget 30 to
    // 89, so row 95 is outside either.
    QCursor::setPos(window.mapToGlobal(QPoint(5, 95)));
    QVERIFY(bar->checkSetFocus());
    bar->setTitleActive(true);
    QVERIFY(bar->isTitleActive());
    DockTitleBarStyleOption option;
    bar->initStyleOption(&option);
    QVERIFY(option.state & QStyle::State_Active);
    // The palette in the option must match the state flag, so a style that reads just one of them
    // draws the same look.
    QCOMPARE(option.palette.currentColorGroup(), QPalette::Active);
}

void tst_DockWidgetPanel::autoHideButtonShowsPinOrPinned()
{
    QWidget parent;
    auto *bar = new DockTitleBar(&parent);
    bar->addAction(typedAction(bar, 1));
    bar->setAutoHideButtonVisible(true);
    bar->resize(200, 24);
    DockWidgetTitleButton *button = bar->findChildren<DockWidgetTitleButton *>().first();
    // Nothing lays the bar out on screen here, so the button gets its size explicitly before it is
    // rendered.
    button->resize(button->sizeHint());
    // grab() renders without showing the window. The comparisons are between whole images, so the
    // test does not depend on how either symbol looks.
    const QImage docked = button->grab().toImage();
    bar->setAutoHideButtonState(true);
    QVERIFY(button->autoHideState());
    const QImage hidden = button->grab().toImage();
    QVERIFY(docked != hidden);
    bar->setAutoHideButtonState(false);
    // Going back must give the identical image, so the state leaves no trace in the drawing.
    QCOMPARE(button->grab().toImage(), docked);
}

void tst_DockWidgetPanel::featuresMaskedAndSignalledOnce()
{
    Host host;
    auto *panel = new DockWidgetPanel(QStringLiteral("P"), host.manager);
    QCOMPARE(int(panel->features()), 0xb7);
    QSignalSpy spy(panel, &DockWidgetPanel::featuresChanged);
    // Bits above 0xfff are dropped, so 0x1fff is stored as 0xfff. The second call then brings no
    // change and emits nothing, hence one signal for two calls.
    panel->setFeatures(Features(0x1fff));
    panel->setFeatures(Features(0xfff));
    QCOMPARE(spy.size(), 1);
    // The signal carries the masked value, not the one passed in.
    QCOMPARE(int(spy.first().first().value<Features>()), 0xfff);
    QCOMPARE(int(panel->features()), 0xfff);

    // Built from a null pointer, the panel reports no features at all instead of the usual
    // default.
    DockWidgetPanel orphan(nullptr);
    QCOMPARE(int(orphan.features()), 0);
}

void tst_DockWidgetPanel::noCaptionDropsAndRebuildsTheTitleBar()
{
    Host host;
    auto *panel = new DockWidgetPanel(QStringLiteral("Output"), host.manager);
    panel->setWidget(new QWidget);
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    panel->setIcon(icon);
    host.manager->insertDockPanel(panel, QSize(100, 100), Zarvel::LeftDockPanelArea);
    // Tracks the first bar, to prove that it is destroyed and not merely hidden.
    QPointer<QWidget> first = panel->titleBar();
    QVERIFY(first != nullptr);

    panel->setFeatures(panel->features() | DockWidgetPanel::DockPanelNoCaption);
    QVERIFY(first.isNull());
    QCOMPARE(panel->titleBar(), nullptr);
    DockTabbedLayoutPanel *group = qobject_cast<DockTabbedLayoutPanel *>(panel->parentPanel());
    QVERIFY(group != nullptr);
    // The group follows the change of its panel and gives up its own title.
    QVERIFY(!group->isTitleVisible());

    panel->setFeatures(Features(0xb7));
    DockTitleBar *bar = titleBarOf(panel);
    QVERIFY(bar != nullptr);
    // Caption and icon were set before the first bar went away. The new bar gets them from the
    // panel, which has to keep both.
    QCOMPARE(bar->caption(), QStringLiteral("Output"));
    QCOMPARE(bar->icon().cacheKey(), icon.cacheKey());
    QCOMPARE(visibleButtons(bar), QStringLiteral("mac"));
    QVERIFY(group->isTitleVisible());
    // The new bar is wired to the group again: its close button closes.
    bar->resize(300, 24);
    // The buttons are listed in creation order and the last one is the close button, which the
    // check on the closed panel confirms.
    bar->findChildren<DockWidgetTitleButton *>().last()->click();
    QVERIFY(panel->isClosed());
}

void tst_DockWidgetPanel::managerDefaultsAddToFeatures()
{
    Host host;
    auto *panel = new DockWidgetPanel(QStringLiteral("P"), host.manager);
    panel->setFeatures(Features());
    host.manager->options()->setFeatures(DockWidgetPanel::DockPanelHideable);
    // The panel has none of its own, so what it reports comes from the manager: the result is both
    // sets combined.
    QCOMPARE(panel->features(), Features(DockWidgetPanel::DockPanelHideable));
    // The title bar shows the panel's own features.
    QCOMPARE(visibleButtons(titleBarOf(panel)), QString());
}

void tst_DockWidgetPanel::allowedAreasKeepLowBits()
{
    Host host;
    auto *panel = new DockWidgetPanel(QStringLiteral("P"), host.manager);
    QSignalSpy spy(panel, &DockWidgetPanel::allowedAreasChanged);
    // Masking 0x1ff leaves 0xff. The panel already allows those areas, so nothing changes and no
    // signal is emitted.
    panel->setAllowedAreas(Zarvel::DockPanelAreas(0x1ff));
    QCOMPARE(spy.size(), 0);
    QCOMPARE(int(panel->allowedAreas()), 0xff);
    panel->setAllowedAreas(Zarvel::LeftDockPanelArea | Zarvel::InsideDockPanelArea);
    QCOMPARE(spy.size(), 1);
    QVERIFY(panel->isAreaAllowed(Zarvel::LeftDockPanelArea));
    // A combination is allowed when each of its areas is. Right is missing here, so left together
    // with right is refused.
    QVERIFY(!panel->isAreaAllowed(Zarvel::LeftDockPanelArea | Zarvel::RightDockPanelArea));
    // An empty set asks for nothing and is therefore accepted.
    QVERIFY(panel->isAreaAllowed(Zarvel::DockPanelAreas()));
}

void tst_DockWidgetPanel::frameStyleFromContent_data()
{
    QTest::addColumn<int>("kind"); // 0 plain widget, 1 box frame, 2 frame without frame
    QTest::addColumn<int>("shape");
    // Content without a frame gets one from the panel, while content that draws its own, as in the
    // next row, turns the panel's off. This avoids a double border.
    QTest::newRow("plain widget") << 0 << int(QFrame::StyledPanel);
    QTest::newRow("framed") << 1 << int(QFrame::NoFrame);
    QTest::newRow("frameless frame keeps") << 2 << int(QFrame::NoFrame);
}

void tst_DockWidgetPanel::frameStyleFromContent()
{
    QFETCH(int, kind);
    QFETCH(int, shape);
    Host host;
    auto *panel = new DockWidgetPanel(QStringLiteral("P"), host.manager);
    // Two contents in a row: the boxed one sets the panel to no frame, and the frameless one must
    // not bring the panel's frame back. It therefore differs from a plain widget.
    if (kind == 2) {
        // A frame without a frame keeps what the previous content chose.
        auto *framed = new QFrame;
        framed->setFrameShape(QFrame::Box);
        panel->setWidget(framed);
        auto *frameless = new QFrame;
        frameless->setFrameShape(QFrame::NoFrame);
        panel->setWidget(frameless);
    } else if (kind == 1) {
        auto *framed = new QFrame;
        framed->setFrameShape(QFrame::Box);
        panel->setWidget(framed);
    } else {
        panel->setWidget(new QWidget);
    }
    QStyleOptionFrame option;
    panel->initStyleOption(&option);
    QCOMPARE(int(option.frameShape), shape);
    // The frame rectangle is inset by one pixel on each side: contents of 200 by 150 give 198 by
    // 148 at offset 1.
    QCOMPARE(option.rect, panel->contentsRect().adjusted(1, 1, -1, -1));
    QCOMPARE(panel->widget()->parentWidget(), panel);
    // Giving the focus to the panel passes it on to the content.
    QCOMPARE(panel->focusProxy(), panel->widget());
}

void tst_DockWidgetPanel::menuEntries_data()
{
    QTest::addColumn<bool>("placed");
    QTest::addColumn<int>("features");
    QTest::addColumn<QString>("visible"); // float, dock, auto hide, hide
    QTest::addColumn<bool>("hideEnabled");

    QTest::newRow("docked, default") << true << 0xb7 << QStringLiteral("1111") << true;
    // The digits follow the menu order, so 0101 means that the dock and hide entries are visible.
    QTest::newRow("docked, closable only") << true << int(DockWidgetPanel::DockPanelClosable) << QStringLiteral("0101") << true;
    // A panel that was not inserted counts as closed. The hide entry stays visible but is
    // disabled, as there is nothing to hide.
    QTest::newRow("closed") << false << 0xb7 << QStringLiteral("1111") << false;
    // A hidden entry is disabled as well (Qt's rule for invisible actions).
    QTest::newRow("docked, nothing") << true << 0 << QStringLiteral("0100") << false;
}

void tst_DockWidgetPanel::menuEntries()
{
    QFETCH(bool, placed);
    QFETCH(int, features);
    QFETCH(QString, visible);
    QFETCH(bool, hideEnabled);

    Host host;
    auto *panel = new DockWidgetPanel(QStringLiteral("P"), host.manager);
    panel->setFeatures(Features(features));
    if (placed)
        host.manager->insertDockPanel(panel, Zarvel::LeftDockPanelArea);
    QMenu *menu = panel->menuButton();
    QVERIFY(menu != nullptr);
    // The entries are brought up to date when the menu is about to show. Emitting the signal by
    // hand does that without opening a popup.
    Q_EMIT menu->aboutToShow();
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), 4);
    QString shown;
    for (const QAction *action : actions)
        shown += action->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(shown, visible);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("&Float"));
    QCOMPARE(actions.at(3)->text(), QStringLiteral("&Hide"));
    QCOMPARE(actions.at(3)->isEnabled(), hideEnabled);
    // A disabled action ignores trigger(), so the effect is tested just where the entry is
    // enabled.
    if (hideEnabled) {
        actions.at(3)->trigger();
        QVERIFY(panel->isClosed());
    }
}

void tst_DockWidgetPanel::dragStartsPastTheDistance()
{
    Host host;
    auto *panel = new DockWidgetPanel(QStringLiteral("P"), host.manager);
    panel->setWidget(new QWidget);
    host.manager->insertDockPanel(panel, Zarvel::LeftDockPanelArea);
    host.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.widget.get()));
    DockWidgetPanelPrivate *d = DockWidgetPanelPrivate::get(panel);
    QSignalSpy spy(d, &DockWidgetPanelPrivate::dragStarted);

    QWidget *bar = panel->titleBar();
    const QPoint press(10, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, press);
    QVERIFY(d->isDragArmed());
    // The press goes to the bar but the moves go to the panel, so the point is converted to the
    // panel's coordinates.
    const QPoint pressInPanel = bar->mapTo(panel, press);
    const int distance = QApplication::startDragDistance();
    // Exactly the drag distance is not enough; the threshold has to be exceeded.
    QTest::mouseMove(panel, pressInPanel + QPoint(distance, 0));
    QCOMPARE(spy.size(), 0);
    // Horizontal and vertical offsets add up: with a distance of 10, the offset (10, 1) counts as
    // 11 and starts the drag.
    QTest::mouseMove(panel, pressInPanel + QPoint(distance, 1));
    QCOMPARE(spy.size(), 1);
    // The signal reports where the button went down, in panel coordinates, and not where the
    // threshold was crossed.
    QCOMPARE(spy.first().at(1).toPoint(), pressInPanel);
    // The press came through the group: the group is what is dragged.
    QCOMPARE(spy.first().at(0).value<DockPanelBase *>(), panel->parentPanel());
    // Starting the drag also disarms it, so further moves cannot start a second one.
    QVERIFY(!d->isDragArmed());

    // A release while armed disarms without a drag.
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, press);
    // The release goes to the panel, which handles the mouse after the press, as it does for the
    // moves.
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, pressInPanel);
    QVERIFY(!d->isDragArmed());
    QTest::mouseMove(panel, pressInPanel + QPoint(50, 50));
    // The offset of 50 by 50 is far past the threshold, so only the disarming can have kept the
    // count at one.
    QCOMPARE(spy.size(), 1);
}

void tst_DockWidgetPanel::layoutStacksTitleOverContent()
{
    Host host;
    auto *panel = new DockWidgetPanel(QStringLiteral("P"), host.manager);
    auto *content = new QWidget;
    content->setMinimumSize(80, 60);
    panel->setWidget(content);
    // Has to be registered before the call that logs the warning. The test also fails if the
    // message does not appear.
    QTest::ignoreMessage(QtWarningMsg, "DockWidgetPanelLayout::addItem(): please use DockWidgetPanelLayout::setWidget()");
    panel->layout()->addWidget(new QWidget);
    // Title bar and content are the two items; the widget added through the generic call was
    // refused.
    QCOMPARE(panel->layout()->count(), 2);

    panel->resize(200, 150);
    // Runs the layout at once, since a panel that was not shown would otherwise not be laid out
    // yet.
    panel->layout()->activate();
    const int title = panel->titleBar()->sizeHint().height();
    QVERIFY(title > 0);
    // The title bar sits inside a container, and it is this parent that the layout positions.
    QCOMPARE(panel->titleBar()->parentWidget()->geometry(), QRect(0, 0, 200, title));
    // The content takes what is left: a title 20 high puts it at row 20 with a height of 130.
    QCOMPARE(content->geometry(), QRect(0, title, 200, 150 - title));
    const int fw = panel->style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, panel);
    // The style's frame width is counted above and below the content: with 1 for the frame and 20
    // for the title, the minimum is 82.
    QCOMPARE(panel->layout()->minimumSize().height(), 60 + 2 * fw + title);
}

void tst_DockWidgetPanel::contentDeletedWhileShown()
{
    Host host;
    auto *panel = new DockWidgetPanel(QStringLiteral("P"), host.manager);
    auto *content = new QWidget;
    panel->setWidget(content);
    host.manager->insertDockPanel(panel, Zarvel::LeftDockPanelArea);
    host.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.widget.get()));
    // Gives the content the focus first, so that the deletion also has to cope with a focused
    // widget and the panel's focus proxy.
    content->setFocus();
    delete content;
    QCOMPARE(panel->widget(), nullptr);
    QVERIFY(!panel->isValid());
    // The content's item has left the layout too; the title bar is what remains.
    QCOMPARE(panel->layout()->count(), 1);
    QCOMPARE(panel->focusProxy(), nullptr);
    // The placeholder paints where the content was.
    QVERIFY(!panel->grab().isNull());
    panel->setWidget(new QLabel(QStringLiteral("again")));
    QVERIFY(panel->isValid());
    // An emptied panel accepts new content and becomes valid again, with both items in its layout.
    QCOMPARE(panel->layout()->count(), 2);
}

void tst_DockWidgetPanel::titleBarDeletedByHost()
{
    Host host;
    auto *panel = new DockWidgetPanel(QStringLiteral("P"), host.manager);
    panel->setWidget(new QWidget);
    host.manager->insertDockPanel(panel, Zarvel::LeftDockPanelArea);
    host.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.widget.get()));
    // The host deletes the bar directly, without telling the panel, which must notice this by
    // itself.
    delete panel->titleBar();
    QCOMPARE(panel->titleBar(), nullptr);
    // Features, caption and focus changes still reach nothing that is gone.
    panel->setCaption(QStringLiteral("Renamed"));
    // Changing the features builds a standard bar again, since none exists and the new set does
    // not forbid a caption.
    panel->setFeatures(DockWidgetPanel::DockPanelClosable);
    QVERIFY(titleBarOf(panel) != nullptr);
    // The caption was changed while there was no bar, so the new bar can have it only from the
    // panel.
    QCOMPARE(titleBarOf(panel)->caption(), QStringLiteral("Renamed"));
    // A host title bar of its own gets none of the panel's buttons.
    auto *own = new QLabel(QStringLiteral("custom"));
    panel->setTitleBar(own);
    QCOMPARE(panel->titleBar(), own);
    delete own;
    // Deleting a custom bar leaves the panel without one; no standard bar takes its place until
    // something asks for it.
    QCOMPARE(panel->titleBar(), nullptr);
    QVERIFY(!panel->grab().isNull());
}

void tst_DockWidgetPanel::placeholderFillsNarrowPanel()
{
    Host host;
    auto *panel = new DockWidgetPanel(QStringLiteral("P"), host.manager);
    // Without a title bar and without content the placeholder is all there is to paint, so the
    // pixel search cannot hit anything else.
    panel->setFeatures(panel->features() | DockWidgetPanel::DockPanelNoCaption);
    panel->resize(400, 100);
    const QImage wide = panel->grab().toImage();
    panel->resize(80, 100);
    const QImage narrow = panel->grab().toImage();
    // The logo sits 5 pixels in from the block's left edge: centred when the
    // text fits, at the panel's left edge when the block fills the panel.
    const auto firstColumnWithInk = [](const QImage &image) {
        // The background is sampled in the top middle, at row 2, and compared with the rows and
        // columns from 3 on, which skips the outer edge.
        const QColor background = image.pixelColor(image.width() / 2, 2);
        for (int x = 3; x < image.width(); ++x) {
            for (int y = 3; y < image.height() - 3; ++y) {
                if (image.pixelColor(x, y) != background)
                    return x;
            }
        }
        // A blank image returns -1, which fails both comparisons below.
        return -1;
    };
    QCOMPARE(firstColumnWithInk(narrow), 5);
    // In a panel 400 wide the centred block leaves a margin on the left, so the first ink must lie
    // clearly further in than the 5 pixels of the narrow case.
    QVERIFY(firstColumnWithInk(wide) > 40);
}

QTEST_MAIN(tst_DockWidgetPanel)
#include "tst_dockwidgetpanel.moc"
