// SPDX-License-Identifier: MIT
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <commonstyle.h>
#include <ribbonsliderpane.h>
#include <ribbonsliderpane_p.h>

#include <QtWidgets/QBoxLayout>

// Checks a slider with optional minus and plus buttons, through its public calls and through
// RibbonSliderPanePrivate::get(), which gives access to the inner slider, the layout and the
// buttons. Steps are set off in three ways: by slot name, by mouse clicks and by a button's
// pressed() signal. The buttons exist only while setScrollButtons() is on, so a pointer to one is
// of no use after switching it off. The last test renders both buttons into images and tells the
// signs apart by counting dark pixels.
class tst_RibbonSliderPane : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void construction();
    void steps_data();
    void steps();
    void buttonsStep();
    void scrollButtonsOnce();
    void minusAndPlus();
};

void tst_RibbonSliderPane::construction()
{
    RibbonSliderPane pane;
    RibbonSliderPanePrivate *d = RibbonSliderPanePrivate::get(&pane);
    QVERIFY(d->m_slider);
    QCOMPARE(d->m_slider->orientation(), Qt::Horizontal);
    QCOMPARE(d->m_slider->tickPosition(), QSlider::NoTicks);
    // Comparing the class name tells the special slider from a plain QSlider without naming its
    // type in code.
    QCOMPARE(d->m_slider->metaObject()->className(), "RibbonSliderSlider");
    QCOMPARE(d->m_layout->spacing(), 4);
    QCOMPARE(d->m_layout->contentsMargins(), QMargins());
    // The slider is the one item in the layout; the buttons are not created until asked for.
    QCOMPARE(d->m_layout->count(), 1);
    QVERIFY(!d->m_incrementButton);
    QVERIFY(!d->m_decrementButton);
    // The user property is the one that Qt's item delegates and data widget mappers read and write
    // by default.
    QCOMPARE(pane.metaObject()->userProperty().name(), "value");

    pane.setRange(0, 50);
    pane.setSingleStep(5);
    QCOMPARE(pane.singleStep(), 5);
    // Attached after the range and step are set, so the one signal counted below comes from
    // setValue().
    QSignalSpy values(&pane, &RibbonSliderPane::valueChanged);
    pane.setValue(20);
    QCOMPARE(pane.value(), 20);
    QCOMPARE(pane.sliderPosition(), 20);
    QCOMPARE(values.count(), 1);
    QCOMPARE(values.at(0).at(0).toInt(), 20);

    // Off while off changes nothing.
    pane.setScrollButtons(false);
    QCOMPARE(d->m_layout->count(), 1);
}

void tst_RibbonSliderPane::steps_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");
    // Range 10 to 200, step 10 throughout.
    QTest::newRow("up past the maximum is dropped") << true << 195 << 195;
    // The maximum itself can be reached: 190 + 10 = 200. In the row above, 195 + 10 = 205 lies
    // outside, and the whole step is dropped instead of being cut to 200.
    QTest::newRow("up onto the maximum") << true << 190 << 200;
    QTest::newRow("up at the maximum") << true << 200 << 200;
    // A step counts from the current position and does not snap to multiples of ten.
    QTest::newRow("up inside") << true << 15 << 25;
    // 15 - 10 = 5 is below the minimum of 10, so the position stays at 15.
    QTest::newRow("down past the minimum is dropped") << false << 15 << 15;
    QTest::newRow("down onto the minimum") << false << 20 << 10;
    QTest::newRow("down inside") << false << 195 << 185;
}

void tst_RibbonSliderPane::steps()
{
    QFETCH(bool, up);
    QFETCH(int, position);
    QFETCH(int, expected);

    RibbonSliderPane pane;
    // The range has to come first: a Qt slider starts with 0 to 99 and would cut a position such
    // as 195.
    pane.setRange(10, 200);
    pane.setSingleStep(10);
    pane.setSliderPosition(position);
    QCOMPARE(pane.value(), position);
    QSignalSpy values(&pane, &RibbonSliderPane::valueChanged);
    // Calls the slot by name. invokeMethod() returns false when there is no such slot, so a
    // renamed one fails here and not in the comparisons below.
    QVERIFY(QMetaObject::invokeMethod(&pane, up ? "increment" : "decrement"));
    QCOMPARE(pane.sliderPosition(), expected);
    QCOMPARE(pane.value(), expected);
    // A dropped step must be silent: no signal for a value that did not change.
    QCOMPARE(values.count(), expected == position ? 0 : 1);
}

void tst_RibbonSliderPane::buttonsStep()
{
    RibbonSliderPane pane;
    pane.setRange(0, 100);
    pane.setSingleStep(10);
    pane.setValue(50);
    pane.setScrollButtons(true);
    pane.resize(200, 30);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    RibbonSliderPanePrivate *d = RibbonSliderPanePrivate::get(&pane);
    QVERIFY(d->m_incrementButton && d->m_decrementButton);

    QSignalSpy values(&pane, &RibbonSliderPane::valueChanged);
    QSignalSpy moved(&pane, &RibbonSliderPane::sliderMoved);
    QTest::mouseClick(d->m_incrementButton, Qt::LeftButton);
    QCOMPARE(pane.value(), 60);
    QTest::mouseClick(d->m_decrementButton, Qt::LeftButton);
    QTest::mouseClick(d->m_decrementButton, Qt::LeftButton);
    QCOMPARE(pane.value(), 40);
    // One signal for each click, on the way 50, 60, 50, 40.
    QCOMPARE(values.count(), 3);
    QCOMPARE(values.at(0).at(0).toInt(), 60);
    QCOMPARE(values.at(2).at(0).toInt(), 40);
    // Only dragging the handle reports slider moves.
    QCOMPARE(moved.count(), 0);
}

void tst_RibbonSliderPane::scrollButtonsOnce()
{
    RibbonSliderPane pane;
    RibbonSliderPanePrivate *d = RibbonSliderPanePrivate::get(&pane);
    pane.setScrollButtons(true);
    // Kept to show that the repeated call below leaves the same two buttons in place.
    RibbonSliderButton *minus = d->m_decrementButton;
    RibbonSliderButton *plus = d->m_incrementButton;
    // Minus, slider and plus, in this order.
    QCOMPARE(d->m_layout->count(), 3);
    QCOMPARE(d->m_layout->itemAt(0)->widget(), minus);
    QCOMPARE(d->m_layout->itemAt(0)->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(d->m_layout->itemAt(2)->widget(), plus);
    QCOMPARE(d->m_layout->itemAt(2)->alignment(), Qt::AlignRight | Qt::AlignVCenter);

    pane.setScrollButtons(true);
    QCOMPARE(d->m_decrementButton, minus);
    QCOMPARE(d->m_incrementButton, plus);
    QCOMPARE(d->m_layout->count(), 3);
    // Looks beyond the layout: a second pair left as children of the pane would show up here.
    QCOMPARE(pane.findChildren<RibbonSliderButton *>().size(), 2);

    // One step per press even after the repeated call.
    pane.setRange(0, 100);
    pane.setSingleStep(10);
    pane.setValue(50);
    // Stepping hangs on pressed(), so emitting it stands for a press. Had the repeated call
    // connected the button twice, the value would be 70 and not 60.
    Q_EMIT plus->pressed();
    QCOMPARE(pane.value(), 60);

    pane.setScrollButtons(false);
    QVERIFY(!d->m_decrementButton);
    QVERIFY(!d->m_incrementButton);
    QCOMPARE(d->m_layout->count(), 1);
    // No events are processed in between, so the buttons have to be destroyed within the call
    // itself.
    QVERIFY(pane.findChildren<RibbonSliderButton *>().isEmpty());
}

// The plus sign has a vertical bar through the middle column, the minus sign
// none; the horizontal bar through the middle row they share.
void tst_RibbonSliderPane::minusAndPlus()
{
    // Declared before the pane and so destroyed after it: a widget does not own the style it is
    // given, and it must not outlive it.
    CommonStyle style;
    RibbonSliderPane pane;
    pane.setStyle(&style);
    pane.setScrollButtons(true);
    RibbonSliderPanePrivate *d = RibbonSliderPanePrivate::get(&pane);
    QPalette palette;
    // The probe counts dark pixels on white, so the colour for button text is fixed to black.
    palette.setColor(QPalette::ButtonText, Qt::black);

    // An odd side gives a true middle row and column, index 10 of 0 to 20.
    const QSize side(21, 21);
    // Returns the number of dark pixels in the fullest row, then in the fullest column with the
    // bar's surroundings left out.
    auto probe = [&](RibbonSliderButton *button) {
        button->setStyle(&style);
        button->setPalette(palette);
        button->resize(side);
        QImage image(side, QImage::Format_RGB32);
        image.fill(Qt::white);
        button->render(&image);
        // A copy for looking at by eye. The result is ignored, so a directory that cannot be
        // written to does not fail the test.
        image.save(QStringLiteral("%1/sliderbutton-%2.png")
                       .arg(QCoreApplication::applicationDirPath(), button == d->m_incrementButton ? "plus" : "minus"));
        // The longest dark run of any row is the shared bar; the longest dark
        // run of any column away from that row is the plus sign's upright.
        auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 200; };
        int barRow = -1, centreRow = 0;
        for (int y = 0; y < side.height(); ++y) {
            int count = 0;
            for (int x = 0; x < side.width(); ++x)
                count += dark(x, y);
            // Strictly greater, so the topmost of several equally dark rows counts as the bar.
            // With no dark pixel barRow stays at -1 and the length at 0.
            if (count > centreRow) {
                centreRow = count;
                barRow = y;
            }
        }
        // The bar's row and its two neighbours are skipped, so a bar up to three rows thick around
        // it adds nothing: with barRow at 10, rows 9 to 11 do not count.
        int centreColumn = 0;
        for (int x = 0; x < side.width(); ++x) {
            int count = 0;
            for (int y = 0; y < side.height(); ++y)
                count += qAbs(y - barRow) > 1 && dark(x, y);
            centreColumn = qMax(centreColumn, count);
        }
        return qMakePair(centreRow, centreColumn);
    };
    const auto minus = probe(d->m_decrementButton);
    const auto plus = probe(d->m_incrementButton);
    QVERIFY2(minus.first >= 4, qPrintable(QString::number(minus.first)));
    QVERIFY2(plus.first >= 4, qPrintable(QString::number(plus.first)));
    // Exactly zero: a dark pixel elsewhere, such as from a frame, would fail the minus sign.
    QCOMPARE(minus.second, 0);
    QVERIFY2(plus.second >= 4, qPrintable(QString::number(plus.second)));
}

QTEST_MAIN(tst_RibbonSliderPane)
#include "tst_ribbonsliderpane.moc"
