// SPDX-License-Identifier: MIT
#include <tooltip.h>
#include <tooltip_p.h>
#include <zarveldpi.h>

#include <QtGui/QScreen>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

// Checks a tooltip that exists as one shared instance, reached through static show, hide and query
// calls. Data tables pin down the free helpers for mnemonics, display time and placement with
// plain values; the later tests show real tips and follow them through reuse, delayed hiding,
// closing on events and the death of their widget. A hidden tip can live on until the event loop
// deletes it, so tests hold it in a QPointer or poll the instance. Wrap mode and icon visibility
// are static and outlast a tip, so cleanup() resets them after each test row.
class tst_ToolTip : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void removeMnemonics_data();
    void removeMnemonics();
    void expireTime_data();
    void expireTime();
    void position_data();
    void position();
    void placedAboveLeftNearBottomRight();
    void labelByWrapMode();
    void emptyTextHidesLater();
    void sameContentRestartsNothing();
    void changedContentReusesTip();
    void closesOnApplicationEvents_data();
    void closesOnApplicationEvents();
    void leavingTipRectHides();
    void widgetDeletedWhileShown_data();
    void widgetDeletedWhileShown();
    void nullWidgetWithRectWarns();
    void titleAndIconEnlargeTip();
};

// QTRY_VERIFY keeps the event loop running while it polls, so a pending deletion can happen. On a
// timeout it returns from this helper but not from the caller, so call it as a test's last step.
static void waitGone()
{
    QTRY_VERIFY(!ToolTip::instance());
}

void tst_ToolTip::cleanup()
{
    if (ToolTip *tip = ToolTip::instance())
        delete tip;
    QVERIFY(!ToolTip::instance());
    ToolTip::setWrapMode(ToolTip::NoWrap);
    ToolTip::setIconVisible(true);
}

void tst_ToolTip::removeMnemonics_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Save"
                           << "Save";
    QTest::newRow("leading") << "&Save"
                             << "Save";
    QTest::newRow("middle") << "Sa&ve"
                            << "Save";
    QTest::newRow("double") << "Fish && Chips"
                            << "Fish & Chips";
    QTest::newRow("trailing") << "Save&"
                              << "Save";
    QTest::newRow("group") << "Save (&S)"
                           << "Save";
    QTest::newRow("group, tabs before") << "Save \t(&S)"
                                        << "Save";
    QTest::newRow("group in middle") << "Open (&O) file"
                                     << "Open file";
    // Without the closing bracket this is no mnemonic group, so the bracket stays and just the
    // ampersand goes.
    QTest::newRow("short group kept") << "f(&x"
                                      << "f(x";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_ToolTip::removeMnemonics()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ZvlPrivate::zvl_removeMnemonics(text), expected);
}

// The time is 10000 ms for up to 100 characters plus 40 ms for each further one: 101 gives 10040,
// and 350 gives 10000 + 250 * 40 = 20000.
void tst_ToolTip::expireTime_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("ms");
    QTest::newRow("empty") << 0 << 10000;
    QTest::newRow("100") << 100 << 10000;
    QTest::newRow("101") << 101 << 10040;
    QTest::newRow("350") << 350 << 20000;
}

void tst_ToolTip::expireTime()
{
    QFETCH(int, length);
    QFETCH(int, ms);
    QCOMPARE(ZvlPrivate::zvl_toolTipExpireTime(QString(length, QLatin1Char('x'))), ms);
}

// A tip that would cross the right edge goes left of the point by its width plus 4; one that would
// cross the bottom goes above it by its height plus 24. So 750 + 100 > 800 gives 750 - 100 - 4 =
// 646, and 580 + 50 > 600 gives 580 - 50 - 24 = 506. Negative coordinates are clamped to 0.
void tst_ToolTip::position_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QPoint>("expected");
    const QRect s(0, 0, 800, 600);
    // Tip of 100 x 50.
    QTest::newRow("room") << QPoint(10, 10) << QPoint(10, 10);
    QTest::newRow("right edge") << QPoint(750, 10) << QPoint(646, 10);
    QTest::newRow("bottom edge") << QPoint(10, 580) << QPoint(10, 506);
    QTest::newRow("bottom-right") << QPoint(790, 590) << QPoint(686, 516);
    // 700 + 100 and 550 + 50 just reach 800 and 600, which still counts as fitting, so a tip may
    // touch the edge without being flipped.
    QTest::newRow("exact fit") << QPoint(700, 550) << QPoint(700, 550);
    QTest::newRow("above top") << QPoint(10, -30) << QPoint(10, 0);
    QTest::newRow("left of screen") << QPoint(-20, 10) << QPoint(0, 10);
}

void tst_ToolTip::position()
{
    QFETCH(QPoint, pos);
    QFETCH(QPoint, expected);
    QCOMPARE(ZvlPrivate::zvl_toolTipPosition(pos, QSize(100, 50), QRect(0, 0, 800, 600)), expected);
}

void tst_ToolTip::placedAboveLeftNearBottomRight()
{
    const QRect s = zvl_screenGeometry(QPoint(1, 1), nullptr);
    QVERIFY(s.isValid());
    // Five pixels from the corner leave no room for the tip on either axis, so both flip, with the
    // same 4 and 24 as in position_data().
    const QPoint pos = s.bottomRight() - QPoint(5, 5);
    ToolTip::showToolTip(pos, QStringLiteral("Title"), QStringLiteral("Body text of the tip"));
    ToolTip *tip = ToolTip::instance();
    QVERIFY(tip);
    QCOMPARE(tip->pos(), QPoint(pos.x() - tip->width() - 4, pos.y() - tip->height() - 24));
}

// With NoWrap the body is shown by a child QLabel that gets the text without its mnemonic, while
// text() keeps the string as passed. With AutoWrap there is no label.
void tst_ToolTip::labelByWrapMode()
{
    ToolTip::showToolTip(QPoint(10, 10), QString(), QStringLiteral("Save (&S)"));
    ToolTip *tip = ToolTip::instance();
    QVERIFY(tip);
    QLabel *label = tip->findChild<QLabel *>();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Save"));
    QCOMPARE(tip->text(), QStringLiteral("Save (&S)"));
    delete tip;

    ToolTip::setWrapMode(ToolTip::AutoWrap);
    ToolTip::showToolTip(QPoint(10, 10), QString(), QStringLiteral("Save (&S)"));
    QVERIFY(ToolTip::instance());
    QVERIFY(!ToolTip::instance()->findChild<QLabel *>());
    // The self-painted body wraps within 160 pixels less the frame.
    ToolTip::showToolTip(QPoint(10, 10), QString(), QString(60, QLatin1Char('w')).replace(QLatin1Char('w'), "w "));
    // Sixty times "w " gives 120 characters with a possible break after each letter, so the body
    // can stay narrow; the bound leaves 20 pixels of slack over 160.
    QVERIFY(ToolTip::instance()->sizeHint().width() <= 160 + 20);
}

void tst_ToolTip::emptyTextHidesLater()
{
    // No tip: nothing happens.
    ToolTip::showToolTip(QPoint(10, 10), QStringLiteral("T"), QString());
    QVERIFY(!ToolTip::instance());

    ToolTip::showToolTip(QPoint(10, 10), QStringLiteral("T"), QStringLiteral("Body"));
    QPointer<ToolTip> tip = ToolTip::instance();
    QVERIFY(tip && tip->isVisible());
    QElapsedTimer clock;
    clock.start();
    ToolTip::hideToolTip();
    QVERIFY(ToolTip::isToolTipVisible());
    QTRY_VERIFY(tip.isNull());
    // Guards the delay from below: a tip that is gone sooner than 290 ms fails, and the measured
    // time is printed. The upper bound is the timeout of QTRY_VERIFY.
    QVERIFY2(clock.elapsed() >= 290, qPrintable(QString::number(clock.elapsed())));
}

void tst_ToolTip::sameContentRestartsNothing()
{
    QWidget owner;
    ToolTip::showToolTip(QPoint(10, 10), QStringLiteral("T"), QStringLiteral("Body"), QIcon(), &owner);
    QPointer<ToolTip> tip = ToolTip::instance();
    QVERIFY(tip);
    // The second show passes (40, 40) instead of (10, 10), so an unchanged geometry proves that
    // the new point was ignored too.
    const QRect geometry = tip->geometry();
    tip->hideTip();
    // The same content for the same widget: no restart, so the hiding goes on.
    ToolTip::showToolTip(QPoint(40, 40), QStringLiteral("T"), QStringLiteral("Body"), QIcon(), &owner);
    QCOMPARE(ToolTip::instance(), tip.data());
    QCOMPARE(tip->geometry(), geometry);
    QTRY_VERIFY(tip.isNull());
}

void tst_ToolTip::changedContentReusesTip()
{
    ToolTip::showToolTip(QPoint(10, 10), QStringLiteral("T"), QStringLiteral("Body"));
    QPointer<ToolTip> tip = ToolTip::instance();
    QVERIFY(tip);
    tip->hideTip();
    ToolTip::showToolTip(QPoint(30, 30), QStringLiteral("T"), QStringLiteral("Another body"));
    QCOMPARE(ToolTip::instance(), tip.data());
    QCOMPARE(tip->text(), QStringLiteral("Another body"));
    QCOMPARE(tip->pos(), QPoint(30, 30));
    // The restart stopped the hiding.
    QTest::qWait(600);
    // A hide still pending from hideTip() would have had 600 ms to finish, so a tip that is alive
    // here shows that the second show cancelled it.
    QVERIFY(!tip.isNull());
    QVERIFY(tip->isVisible());
}

void tst_ToolTip::closesOnApplicationEvents_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("press") << int(QEvent::MouseButtonPress);
    QTest::newRow("release") << int(QEvent::MouseButtonRelease);
    QTest::newRow("double click") << int(QEvent::MouseButtonDblClick);
    QTest::newRow("focus in") << int(QEvent::FocusIn);
    QTest::newRow("focus out") << int(QEvent::FocusOut);
    QTest::newRow("activate") << int(QEvent::WindowActivate);
    QTest::newRow("deactivate") << int(QEvent::WindowDeactivate);
    QTest::newRow("wheel") << int(QEvent::Wheel);
}

void tst_ToolTip::closesOnApplicationEvents()
{
    QFETCH(int, type);
    // This widget has no link to the tip and is never shown, so the tip has to notice the events
    // by watching the whole application.
    QWidget elsewhere;
    ToolTip::showToolTip(QPoint(10, 10), QStringLiteral("T"), QStringLiteral("Body"));
    QVERIFY(ToolTip::isToolTipVisible());
    const QEvent::Type t = QEvent::Type(type);
    if (t == QEvent::Wheel) {
        QWheelEvent e(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&elsewhere, &e);
    } else if (t == QEvent::FocusIn || t == QEvent::FocusOut) {
        QFocusEvent e(t);
        QApplication::sendEvent(&elsewhere, &e);
    } else if (t == QEvent::WindowActivate || t == QEvent::WindowDeactivate) {
        QEvent e(t);
        QApplication::sendEvent(&elsewhere, &e);
    } else {
        QMouseEvent e(t, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&elsewhere, &e);
    }
    // Closing has two stages: the tip is hidden at once, inside sendEvent(), but the object must
    // still exist here, since instance() is dereferenced. Its deletion follows from the event
    // loop.
    QVERIFY(!ToolTip::instance()->isVisible());
    waitGone();
}

// The rect is 50 x 50 in an owner of 200 x 200: (20, 20) is inside the rect, while (120, 120) is
// outside it yet still within the owner. So what ends the tip is leaving the rect, not leaving the
// widget.
void tst_ToolTip::leavingTipRectHides()
{
    QWidget owner;
    owner.resize(200, 200);
    ToolTip::showToolTip(QPoint(10, 10), QStringLiteral("T"), QStringLiteral("Body"), QIcon(), &owner);
    QPointer<ToolTip> tip = ToolTip::instance();
    tip->setTipRect(&owner, QRect(0, 0, 50, 50));
    QMouseEvent inside(QEvent::MouseMove, QPointF(20, 20), QPointF(20, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&owner, &inside);
    QTest::qWait(500);
    QVERIFY(!tip.isNull());
    QMouseEvent outside(QEvent::MouseMove, QPointF(120, 120), QPointF(120, 120), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&owner, &outside);
    QTRY_VERIFY(tip.isNull());
}

void tst_ToolTip::widgetDeletedWhileShown_data()
{
    QTest::addColumn<bool>("ownerIsParent");
    QTest::newRow("widget is the tip's parent") << true;
    QTest::newRow("widget given by setTipRect only") << false;
}

void tst_ToolTip::widgetDeletedWhileShown()
{
    QFETCH(bool, ownerIsParent);
    QWidget *owner = new QWidget;
    owner->resize(200, 200);
    ToolTip::showToolTip(QPoint(10, 10), QStringLiteral("T"), QStringLiteral("Body"), QIcon(),
                         ownerIsParent ? owner : nullptr);
    // A QPointer is needed because a deleted parent takes its children along, which may include
    // the tip; the block under "if (tip)" covers the case where it survives.
    QPointer<ToolTip> tip = ToolTip::instance();
    QVERIFY(tip);
    tip->setTipRect(owner, QRect(0, 0, 50, 50));
    delete owner;
    QVERIFY(!ToolTip::isToolTipVisible());
    if (tip) {
        // The tip outlives its widget until the event loop runs: events that
        // map positions through the widget must not reach freed memory.
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(300, 300), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(tip.data(), &move);
        QWidget other;
        QApplication::sendEvent(&other, &move);
        // Text, title and point match what was shown, and (3, 3) lies in the old rect, but the
        // widget is gone, so the answer must still be that the tip changed.
        QVERIFY(tip->tipChanged(QPoint(3, 3), QStringLiteral("Body"), QStringLiteral("T"), &other));
    }
    waitGone();
}

void tst_ToolTip::nullWidgetWithRectWarns()
{
    QWidget owner;
    ToolTip::showToolTip(QPoint(10, 10), QStringLiteral("T"), QStringLiteral("Body"), QIcon(), &owner);
    ToolTip *tip = ToolTip::instance();
    tip->setTipRect(&owner, QRect(0, 0, 50, 50));
    // Has to come before the call that warns. Qt Test also fails the test if the announced message
    // does not arrive.
    QTest::ignoreMessage(QtWarningMsg, "ToolTip::setTipRect: Cannot pass null widget if rect is set");
    tip->setTipRect(nullptr, QRect(1, 1, 5, 5));
    // Unchanged: the same point keeps the tip, one outside ends it.
    QVERIFY(!tip->tipChanged(QPoint(20, 20), QStringLiteral("Body"), QStringLiteral("T"), &owner));
    // (20, 20) is in the rect set first but outside (1, 1, 5, 5), so this pair of checks shows
    // that the rejected call left the old rect and widget in place.
    QVERIFY(tip->tipChanged(QPoint(80, 80), QStringLiteral("Body"), QStringLiteral("T"), &owner));
}

void tst_ToolTip::titleAndIconEnlargeTip()
{
    ToolTip::showToolTip(QPoint(10, 10), QString(), QStringLiteral("Body"));
    const QSize plain = ToolTip::instance()->sizeHint();
    delete ToolTip::instance();

    ToolTip::showToolTip(QPoint(10, 10), QStringLiteral("A title"), QStringLiteral("Body"));
    const QSize titled = ToolTip::instance()->sizeHint();
    QVERIFY(titled.height() > plain.height() + 15);
    delete ToolTip::instance();

    QPixmap pm(32, 32);
    pm.fill(Qt::red);
    ToolTip::showToolTip(QPoint(10, 10), QStringLiteral("A title"), QStringLiteral("Body"), QIcon(pm));
    const QSize withIcon = ToolTip::instance()->sizeHint();
    QVERIFY(withIcon.width() >= titled.width() + 32);
    QVERIFY(!ToolTip::instance()->icon().isNull());
    delete ToolTip::instance();

    ToolTip::setIconVisible(false);
    ToolTip::showToolTip(QPoint(10, 10), QStringLiteral("A title"), QStringLiteral("Body"), QIcon(pm));
    QVERIFY(ToolTip::instance()->icon().isNull());
    // With icons switched off the hint equals that of the titled tip without one, so no empty
    // space may be reserved for the icon.
    QCOMPARE(ToolTip::instance()->sizeHint(), titled);
}

QTEST_MAIN(tst_ToolTip)
#include "tst_tooltip.moc"
