// SPDX-License-Identifier: MIT
// The notification popup: where it anchors and stacks, its entrance and exit
// driven one timer tick at a time (no wall clock), drags kept on the screen,
// deletion in the middle of a fade, and what the draw helpers paint.
#include <QtTest/qtest.h>

#include <officepopupwindow.h>
#include <officepopupwindow_p.h>
#include <popuphelpers.h>
#include <styleoption.h>
#include <zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>
#include <QtTest/qsignalspy.h>

// Each slot builds popups through one helper, shows them, then plays the part of the timers and
// the mouse by calling timer slots by name and sending events straight to the widget, and reads
// the outcome from the geometry and the private state. The slots share the ManagerPopup singleton,
// which holds the last anchor and the list of popups. The anchor is therefore reset before each
// slot, and a popup has to be gone by the end of its slot, or it would shift the positions the
// next slot expects.
class tst_OfficePopupWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls a slot of this name before each test function and each data row, and uses a
    // slot ending in _data to fill the rows of its namesake.
    void init();
    void anchor_data();
    void anchor();
    void threeStackUpwards();
    void showTwiceRefused();
    void fadeInAndOut();
    void slideSteps();
    void displayTimeMinusOneStays();
    void hoverHoldsAndRestores();
    void dragClamped();
    void closeButtonClickCloses();
    void deletedDuringFade();
    void closedDuringFadeDeletesOnce();
    void helperMetrics_data();
    void helperMetrics();
    void defaultLookPixels();
    void decorationTakesEffectOnRefresh();
};

namespace
{
OfficePopupWindowPrivate *priv(OfficePopupWindow *w)
{
    return OfficePopupWindowPrivate::get(w);
}

// The direct connection runs the slot before tick returns. A name unknown to the meta-object makes
// invokeMethod fail, so renaming a timer slot shows up here. QVERIFY returns only from this
// helper: the calling test goes on after a failure.
void tick(OfficePopupWindow *w, const char *slot)
{
    QVERIFY(QMetaObject::invokeMethod(w, slot, Qt::DirectConnection));
}

// The event skips the window system, so pos may lie outside the widget. It is relative to where
// the window is now, which matters once a drag has moved it. The last argument is the button state
// after the event, hence no button on a release.
void sendMouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// The popup has no parent and belongs to the returned pointer, so it must not delete itself on
// closing. Animation and display time keep their defaults; a test that needs others sets them
// before showPopup.
std::unique_ptr<OfficePopupWindow> makePopup(const QString &body = QStringLiteral("Body text of the popup"))
{
    auto popup = std::make_unique<OfficePopupWindow>(nullptr);
    popup->setTitleText(QStringLiteral("Title"));
    popup->setBodyText(body);
    popup->setTitleCloseButtonVisible(true);
    return popup;
}
} // namespace

void tst_OfficePopupWindow::init()
{
    // (-1, -1) stands for no anchor. Without the reset, popups shown after dragClamped would start
    // where its drag ended instead of at the bottom right.
    ManagerPopup::getMngPopup().m_anchor = QPoint(-1, -1);
}

void tst_OfficePopupWindow::anchor_data()
{
    QTest::addColumn<int>("location");
    QTest::addColumn<QPoint>("given");
    // A given point of (-1, -1) marks a row that calls showPopup without a position, so the
    // location decides; the last row passes a point that overrides the location.
    QTest::newRow("bottom right") << int(OfficePopupWindow::PopupLocationBottomRight) << QPoint(-1, -1);
    QTest::newRow("near task bar") << int(OfficePopupWindow::PopupLocationNearTaskBar) << QPoint(-1, -1);
    QTest::newRow("centre") << int(OfficePopupWindow::PopupLocationCenter) << QPoint(-1, -1);
    QTest::newRow("given position") << int(OfficePopupWindow::PopupLocationBottomRight) << QPoint(500, 400);
}

// The anchor is the corner just outside the window's bottom right: one pixel
// inside the available area's edges by default.
void tst_OfficePopupWindow::anchor()
{
    QFETCH(int, location);
    QFETCH(QPoint, given);
    auto popup = makePopup();
    popup->setLocation(OfficePopupWindow::PopupLocation(location));
    popup->resize(popup->sizeHint());
    const QRect a = zvl_availableGeometry(popup.get());
    // QRect::right() is the last column inside. In an area of 1920 by 1040 at the origin the
    // anchor is (1919, 1039), and a window of 200 by 100 covers columns 1719 to 1918 and rows 939
    // to 1038.
    QPoint expected(a.right(), a.bottom());
    // The anchor is still the bottom right corner, so half the window's size is added to the
    // middle of the area: with the same numbers 959 + 100 gives 1059, and the window covers
    // columns 859 to 1058.
    if (location == OfficePopupWindow::PopupLocationCenter)
        expected = QPoint((a.left() + a.right()) / 2 + popup->width() / 2, (a.top() + a.bottom()) / 2 + popup->height() / 2);
    if (given != QPoint(-1, -1)) {
        QVERIFY(popup->showPopup(given));
        expected = given;
    } else {
        QVERIFY(popup->showPopup());
    }
    QVERIFY(popup->isVisible());
    const QSize size = popup->sizeHint();
    QCOMPARE(popup->geometry(), QRect(expected - QPoint(size.width(), size.height()), size));
    QCOMPARE(popup->geometry().bottomRight(), expected - QPoint(1, 1));
}

// Each popup shown while others are visible goes just above them.
void tst_OfficePopupWindow::threeStackUpwards()
{
    // The vector keeps the popups alive, since a destroyed one no longer holds its place in the
    // stack.
    std::vector<std::unique_ptr<OfficePopupWindow>> popups;
    for (int i = 0; i < 3; ++i) {
        popups.push_back(makePopup(QStringLiteral("Message %1").arg(i + 1)));
        QVERIFY(popups.back()->showPopup());
    }
    const QRect a = zvl_availableGeometry(popups.front().get());
    QCOMPARE(popups[0]->geometry().bottom(), a.bottom() - 1);
    for (int i = 1; i < 3; ++i) {
        // Neighbours touch without a gap or an overlap: if the lower window's top row is 939, the
        // next one's bottom row is 938.
        QCOMPARE(popups[i]->geometry().bottom(), popups[i - 1]->geometry().top() - 1);
        QCOMPARE(popups[i]->geometry().right(), popups[0]->geometry().right());
        QVERIFY(!popups[i]->geometry().intersects(popups[i - 1]->geometry()));
    }
    // Once the lowest is gone, a new popup takes its place.
    popups[0]->closePopup();
    auto fourth = makePopup();
    QVERIFY(fourth->showPopup());
    QCOMPARE(fourth->geometry().bottom(), a.bottom() - 1);

    // The pure rule: moved above every one it would cover, in any order.
    const QList<QRect> others{QRect(0, 80, 10, 20), QRect(0, 100, 10, 20)};
    // The rectangle at 100 first covers only the second of the others and moves up to top 80;
    // there it covers the first one and moves to top 60. The result is the anchor line just under
    // it, 80, not its top. One pass in list order would miss the second move.
    QCOMPARE(zvl_popupStackedAnchorY(QRect(0, 100, 10, 20), others), 80);
}

void tst_OfficePopupWindow::showTwiceRefused()
{
    auto popup = makePopup();
    QSignalSpy shown(popup.get(), &OfficePopupWindow::aboutToShow);
    QVERIFY(popup->showPopup());
    QVERIFY(!popup->showPopup());
    // The refused call must not announce itself either. Closing makes the popup showable again,
    // with the same object.
    QCOMPARE(shown.count(), 1);
    popup->closePopup();
    QVERIFY(!popup->isVisible());
    QVERIFY(popup->showPopup());
}

// The static popup's settings: 250 ms in 16 ms steps is 15 steps from alpha 0
// to 200; the display timer fires; 15 steps back to 0 and the window is gone.
void tst_OfficePopupWindow::fadeInAndOut()
{
    auto popup = makePopup();
    popup->setTransparency(200.0 / 255.0);
    popup->setAnimation(OfficePopupWindow::PopupAnimationFade);
    popup->setAnimationSpeed(250);
    popup->setDisplayTime(7500);
    QCOMPARE(popup->transparency(), 200.0 / 255.0);
    QVERIFY(popup->showPopup());
    OfficePopupWindowPrivate *d = priv(popup.get());
    QCOMPARE(d->m_popupState, OfficePopupWindowPrivate::PopupStateExpanding);
    QCOMPARE(d->m_currentAlpha, 0);
    QVERIFY(d->m_expandingTimer.isActive());
    QVERIFY(!d->m_showDelayTimer.isActive());
    const QRect target = popup->geometry();
    int steps = 0;
    int last = 0;
    // No event loop runs here, so the active timer cannot add steps of its own. The limit of 100
    // ends the loop if the state never changes.
    while (d->m_popupState == OfficePopupWindowPrivate::PopupStateExpanding && steps < 100) {
        tick(popup.get(), "expandingTimer");
        QVERIFY(d->m_currentAlpha > last);
        last = d->m_currentAlpha;
        QCOMPARE(popup->geometry(), target);
        ++steps;
    }
    QCOMPARE(steps, 15);
    // 200 is not a multiple of 15, so the last tick has to land on the target exactly; fifteen
    // steps of 13 would stop at 195.
    QCOMPARE(d->m_currentAlpha, 200);
    QCOMPARE(d->m_popupState, OfficePopupWindowPrivate::PopupStateShow);
    QVERIFY(!d->m_expandingTimer.isActive());
    QVERIFY(d->m_showDelayTimer.isActive());
    QCOMPARE(d->m_showDelayTimer.interval(), 7500);
    QCOMPARE(popup->windowOpacity(), 200.0 / 255.0);

    QSignalSpy hidden(popup.get(), &OfficePopupWindow::aboutToHide);
    // Calling the slot stands in for waiting out the 7500 ms.
    tick(popup.get(), "showDelayTimer");
    QCOMPARE(d->m_popupState, OfficePopupWindowPrivate::PopupStateCollapsing);
    // One tick short of the full exit the window must still be visible; the fifteenth hides it,
    // and aboutToHide comes once for the whole exit.
    for (int i = 0; i < 14; ++i)
        tick(popup.get(), "collapsingTimer");
    QVERIFY(popup->isVisible());
    tick(popup.get(), "collapsingTimer");
    QCOMPARE(d->m_currentAlpha, 0);
    QVERIFY(!popup->isVisible());
    QCOMPARE(d->m_popupState, OfficePopupWindowPrivate::PopupStateClosed);
    QCOMPARE(hidden.count(), 1);
}

// A slide enters from a line at the anchor upwards to the full height.
void tst_OfficePopupWindow::slideSteps()
{
    auto popup = makePopup();
    popup->setAnimation(OfficePopupWindow::PopupAnimationSlide);
    // 64 ms in 16 ms steps makes four ticks, the count of the loop below; the entrance has to be
    // complete after them.
    popup->setAnimationSpeed(64);
    QVERIFY(popup->showPopup(QPoint(600, 500)));
    OfficePopupWindowPrivate *d = priv(popup.get());
    // The slide starts with its top at the anchor line, 500, and each tick has to raise it. The
    // final rectangle ends just above that line.
    QCOMPARE(d->m_currentRect.top(), 500);
    int lastTop = d->m_currentRect.top();
    for (int i = 0; i < 4; ++i) {
        tick(popup.get(), "expandingTimer");
        QVERIFY(d->m_currentRect.top() < lastTop);
        lastTop = d->m_currentRect.top();
    }
    QCOMPARE(d->m_popupState, OfficePopupWindowPrivate::PopupStateShow);
    QCOMPARE(popup->geometry(), zvl_popupAnchoredRect(QPoint(600, 500), popup->sizeHint()));
}

void tst_OfficePopupWindow::displayTimeMinusOneStays()
{
    auto popup = makePopup();
    // -1 means no time limit: the display timer is not started after the entrance, and even direct
    // calls to the closing slots leave the window up.
    popup->setDisplayTime(-1);
    popup->setAnimation(OfficePopupWindow::PopupAnimationFade);
    popup->setAnimationSpeed(32);
    QVERIFY(popup->showPopup());
    OfficePopupWindowPrivate *d = priv(popup.get());
    tick(popup.get(), "expandingTimer");
    tick(popup.get(), "expandingTimer");
    QCOMPARE(d->m_popupState, OfficePopupWindowPrivate::PopupStateShow);
    QVERIFY(!d->m_showDelayTimer.isActive());
    // Collapsed by hand, it still stays.
    tick(popup.get(), "showDelayTimer");
    tick(popup.get(), "collapsingTimer");
    tick(popup.get(), "collapsingTimer");
    QVERIFY(popup->isVisible());
    QVERIFY(!d->m_collapsingTimer.isActive());
}

// The mouse over the window keeps it opaque and on screen; a collapsing fade
// returns to showing.
void tst_OfficePopupWindow::hoverHoldsAndRestores()
{
    auto popup = makePopup();
    popup->setTransparency(0.5);
    popup->setAnimation(OfficePopupWindow::PopupAnimationFade);
    popup->setAnimationSpeed(32);
    QVERIFY(popup->showPopup());
    // 32 ms make two steps, so these ticks finish the entrance and the popup is in its showing
    // state before the mouse arrives.
    tick(popup.get(), "expandingTimer");
    tick(popup.get(), "expandingTimer");
    OfficePopupWindowPrivate *d = priv(popup.get());
    sendMouse(popup.get(), QEvent::MouseMove, QPoint(20, 20), Qt::NoButton, Qt::NoButton);
    QCOMPARE(popup->windowOpacity(), 1.0);
    // The display time runs out under the mouse, and the popup must not begin to collapse.
    tick(popup.get(), "showDelayTimer");
    QCOMPARE(d->m_popupState, OfficePopupWindowPrivate::PopupStateShow);
    // A move to a point outside the widget counts as the mouse leaving. The opacity falls back to
    // the set one: 0.5 * 255 is 127.5, kept as alpha 127.
    sendMouse(popup.get(), QEvent::MouseMove, QPoint(-5, -5), Qt::NoButton, Qt::NoButton);
    QVERIFY(qAbs(popup->windowOpacity() - 127 / 255.0) < 0.01);
    tick(popup.get(), "showDelayTimer");
    QCOMPARE(d->m_popupState, OfficePopupWindowPrivate::PopupStateCollapsing);
    // One of the two exit steps has run, so the window is partly faded when the mouse returns; the
    // alpha must go back to the full 127, not stay at the faded value.
    tick(popup.get(), "collapsingTimer");
    sendMouse(popup.get(), QEvent::MouseMove, QPoint(20, 20), Qt::NoButton, Qt::NoButton);
    QCOMPARE(d->m_popupState, OfficePopupWindowPrivate::PopupStateShow);
    QVERIFY(!d->m_collapsingTimer.isActive());
    QCOMPARE(d->m_currentAlpha, 127);
}

// The caption drags the window, never off the available area; the next popup
// starts where the drag left the anchor.
void tst_OfficePopupWindow::dragClamped()
{
    auto popup = makePopup();
    popup->setDragDropEnabled(true);
    QVERIFY(popup->showPopup());
    const QRect a = zvl_availableGeometry(popup.get());
    const QSize size = popup->size();
    // The press fixes the grab point (10, 5) inside the window, and each later move shifts the
    // window by the pointer's distance from that point.
    sendMouse(popup.get(), QEvent::MouseButtonPress, QPoint(10, 5), Qt::LeftButton, Qt::LeftButton);
    sendMouse(popup.get(), QEvent::MouseMove, QPoint(10 - 5000, 5 - 5000), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(popup->geometry(), QRect(a.topLeft(), size));
    // The window now sits at the area's top left, and the position is relative to it there: (110,
    // 55) less the grab point (10, 5) moves it by (100, 50).
    sendMouse(popup.get(), QEvent::MouseMove, QPoint(10 + 100, 5 + 50), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(popup->geometry(), QRect(a.topLeft() + QPoint(100, 50), size));
    sendMouse(popup.get(), QEvent::MouseButtonRelease, QPoint(10, 5), Qt::LeftButton, Qt::NoButton);
    // getPosition returns the anchor, one pixel outside the bottom right corner. The manager keeps
    // the same point for the next popup.
    QCOMPARE(popup->getPosition(), popup->geometry().bottomRight() + QPoint(1, 1));
    QCOMPARE(ManagerPopup::getMngPopup().m_anchor, popup->getPosition());

    // The first popup has to go before the next is shown; still visible, it would push the new one
    // above itself and hide the effect of the stored anchor.
    popup->closePopup();
    auto next = makePopup();
    QVERIFY(next->showPopup());
    QCOMPARE(next->geometry().bottomRight(), QPoint(a.left() + 100, a.top() + 50) + QPoint(size.width(), size.height()) - QPoint(1, 1));

    // A press on the close button starts no drag and a click there closes.
    const QRect close = [&] {
        StyleOptionPopupTitleBar option;
        priv(next.get())->initTitleBarStyleOption(&option);
        return next->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, next.get());
    }();
    // Dragging is enabled so that the unmoved geometry proves something: the press on the button,
    // not a disabled drag, keeps the window in place.
    next->setDragDropEnabled(true);
    const QRect before = next->geometry();
    sendMouse(next.get(), QEvent::MouseButtonPress, close.center(), Qt::LeftButton, Qt::LeftButton);
    sendMouse(next.get(), QEvent::MouseMove, close.center() + QPoint(-40, -40), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(next->geometry(), before);
}

void tst_OfficePopupWindow::closeButtonClickCloses()
{
    auto popup = makePopup();
    QVERIFY(popup->showPopup());
    StyleOptionPopupTitleBar option;
    priv(popup.get())->initTitleBarStyleOption(&option);
    const QRect close =
        popup->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, popup.get());
    // Both corners are inclusive, so the button is 13 by 13 pixels. For a caption whose right edge
    // is 100 it covers columns 85 to 97, as in the default row of helperMetrics_data.
    QCOMPARE(close, QRect(QPoint(option.rect.right() - 15, 6), QPoint(option.rect.right() - 3, 18)));
    sendMouse(popup.get(), QEvent::MouseButtonPress, close.center(), Qt::LeftButton, Qt::LeftButton);
    sendMouse(popup.get(), QEvent::MouseButtonRelease, close.center(), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!popup->isVisible());
}

// The host deletes a popup in the middle of its entrance: no timer fires into
// it, and the stack forgets it.
void tst_OfficePopupWindow::deletedDuringFade()
{
    auto first = makePopup();
    first->setAnimation(OfficePopupWindow::PopupAnimationFade);
    // 160 ms make ten steps, so after one tick the entrance is still under way when the popup is
    // deleted.
    first->setAnimationSpeed(160);
    QVERIFY(first->showPopup());
    tick(first.get(), "expandingTimer");
    first.reset();
    // 40 ms is longer than two 16 ms steps and runs the event loop, giving a timer left behind the
    // chance to fire.
    QTest::qWait(40);
    auto second = makePopup();
    QVERIFY(second->showPopup());
    QCOMPARE(second->geometry().bottom(), zvl_availableGeometry(second.get()).bottom() - 1);
}

void tst_OfficePopupWindow::closedDuringFadeDeletesOnce()
{
    OfficePopupWindow::showPopup(nullptr, QIcon(), QStringLiteral("Saved"), QStringLiteral("The file was saved."));
    // The static call's popup is reached through the manager's list. This is a copy, so it keeps
    // its entry after the manager drops its own, and the guarded pointer turns null on deletion.
    // The expected size of 1 also means that earlier slots left no popup behind.
    const QList<QPointer<OfficePopupWindow>> popups = ManagerPopup::getMngPopup().m_popups;
    QCOMPARE(popups.size(), 1);
    QPointer<OfficePopupWindow> popup = popups.first();
    QVERIFY(popup->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(popup->animationSpeed(), 250);
    QCOMPARE(popup->displayTime(), 7500);
    QVERIFY(popup->dragDropEnabled());
    tick(popup.data(), "expandingTimer");
    popup->closePopup();
    // Qt deletes a WA_DeleteOnClose widget later, from the event loop, so the check has to retry
    // while events run.
    QTRY_VERIFY(popup.isNull());
    QVERIFY(ManagerPopup::getMngPopup().m_popups.isEmpty());
}

void tst_OfficePopupWindow::helperMetrics_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<int>("titleHeight");
    QTest::addColumn<QRect>("closeButton");
    QTest::newRow("default") << "PopupDrawHelper" << 25 << QRect(QPoint(85, 6), QPoint(97, 18));
    QTest::newRow("2000") << "PopupOffice2000DrawHelper" << 22 << QRect(QPoint(85, 4), QPoint(97, 16));
    QTest::newRow("MSN") << "PopupMSNDrawHelper" << 22 << QRect(QPoint(85, 4), QPoint(97, 16));
    // The button's rows 11 to 23 lie wholly below the 7-pixel caption, so a hit test limited to
    // the option's rectangle would miss it.
    QTest::newRow("2003") << "PopupOffice2003DrawHelper" << 7 << QRect(QPoint(85, 11), QPoint(97, 23));
    QTest::newRow("2007") << "PopupOffice2007DrawHelper" << 7 << QRect(QPoint(85, 11), QPoint(97, 23));
    QTest::newRow("2010") << "PopupOffice2010DrawHelper" << 7 << QRect(QPoint(85, 11), QPoint(97, 23));
}

// Caption metrics, the close button rectangle for a 101-pixel caption and the
// hit test on it.
void tst_OfficePopupWindow::helperMetrics()
{
    QFETCH(QString, look);
    QFETCH(int, titleHeight);
    QFETCH(QRect, closeButton);
    std::unique_ptr<PopupDrawHelper> helper;
    if (look == QLatin1String("PopupDrawHelper"))
        helper = std::make_unique<PopupDrawHelper>();
    else if (look == QLatin1String("PopupOffice2000DrawHelper"))
        helper = std::make_unique<PopupOffice2000DrawHelper>();
    else if (look == QLatin1String("PopupMSNDrawHelper"))
        helper = std::make_unique<PopupMSNDrawHelper>();
    else if (look == QLatin1String("PopupOffice2003DrawHelper"))
        helper = std::make_unique<PopupOffice2003DrawHelper>();
    else if (look == QLatin1String("PopupOffice2007DrawHelper"))
        helper = std::make_unique<PopupOffice2007DrawHelper>();
    else
        helper = std::make_unique<PopupOffice2010DrawHelper>();
    // Guards the chain above: a name without a branch of its own ends up as the 2010 look, and a
    // class without Q_OBJECT reports its base class's name.
    QCOMPARE(QString::fromLatin1(helper->metaObject()->className()), look);
    QCOMPARE(helper->pixelMetric(QStyle::PM_TitleBarHeight), titleHeight);
    QCOMPARE(helper->pixelMetric(QStyle::PM_DefaultFrameWidth), 2);
    StyleOptionPopupTitleBar option;
    option.rect = QRect(0, 0, 101, titleHeight);
    option.subControls = QStyle::SC_TitleBarCloseButton;
    QCOMPARE(helper->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton), closeButton);
    QCOMPARE(helper->hitTestComplexControl(QStyle::CC_TitleBar, &option, closeButton.center()),
             QStyle::SC_TitleBarCloseButton);
    QCOMPARE(helper->hitTestComplexControl(QStyle::CC_TitleBar, &option, QPoint(2, 2)), QStyle::SC_None);
}

// The default look: a grey 3-pixel frame around a white body whose top rows
// fade from a slightly darker white.
void tst_OfficePopupWindow::defaultLookPixels()
{
    auto popup = makePopup();
    QVERIFY(popup->showPopup());
    const QImage image = popup->grab().toImage();
    // Column 1 lies inside the left frame, columns 0 to 2; two pixels from the far edges is the
    // matching place at the right and bottom. The white sample five pixels in is just past the
    // frame.
    QCOMPARE(QColor(image.pixel(1, image.height() / 2)), QColor(0x747474));
    QCOMPARE(QColor(image.pixel(image.width() - 2, image.height() - 2)), QColor(0x747474));
    const QColor bottom(image.pixel(image.width() - 5, image.height() - 5));
    QCOMPARE(bottom, QColor(Qt::white));
    // The gradient starts a line width (4) below the 25-pixel caption.
    const QColor top(image.pixel(image.width() - 8, 25 + 4 + 1));
    QVERIFY2(top.lightness() < 255 && top.lightness() > 220, qPrintable(top.name()));
}

// A 2003 look changes its decoration only at the next refresh (the window's
// style change); the 2007 look with decoration 0 keeps the application's.
void tst_OfficePopupWindow::decorationTakesEffectOnRefresh()
{
    auto popup = makePopup();
    auto *look = new PopupOffice2003DrawHelper;
    // QWidget::setStyle does not take ownership, so the popup is made the parent to have the look
    // deleted with it.
    look->setParent(popup.get());
    look->setDecoration(PopupOffice2003DrawHelper::OS_Office2003Silver);
    popup->setStyle(look);
    QVERIFY(popup->showPopup());
    // Each call paints the popup anew and reads the top frame at mid-width, so the colour is the
    // one the look uses at that moment.
    auto frameTop = [&] { return QColor(popup->grab().toImage().pixel(popup->width() / 2, 1)); };
    const QColor silver = frameTop();
    look->setDecoration(PopupOffice2003DrawHelper::OS_Office2003Olive);
    // The getter reports the new decoration at once, while painting still uses the colours of the
    // last refresh.
    QCOMPARE(look->getDecoration(), PopupOffice2003DrawHelper::OS_Office2003Olive);
    QCOMPARE(frameTop(), silver);
    look->refreshPalette();
    QVERIFY(frameTop() != silver);
    QVERIFY(popup->testAttribute(Qt::WA_Hover));
}

// The macro creates the QApplication that widgets need, and the included moc output is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_OfficePopupWindow)
#include "tst_officepopupwindow.moc"
