// SPDX-License-Identifier: MIT
#include <commonstyle.h>
#include <commonstyle_p.h>
#include <styleoption.h>
#include <toggleswitch.h>

#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace
{
// Indicator 20 x 20, frame 1; records the last switch it painted.
class SwitchStyle : public CommonStyle
{
public:
    SwitchStyle()
        : CommonStyle(QStringLiteral("Fusion"))
    { }
    // The sizes and pixel positions expected below are worked out from these fixed values. A frame
    // of 1 leaves 30 - 2 = 28 pixels for the track in a switch 30 high, and a track 60 wide at the
    // right of 100 starts at 100 - 1 - 60 = 39.
    int pixelMetric(PixelMetric pm, const QStyleOption *opt = nullptr, const QWidget *w = nullptr) const override
    {
        switch (pm) {
        case PM_IndicatorHeight:
        case PM_IndicatorWidth: return 20;
        case PM_DefaultFrameWidth: return 1;
        default: return CommonStyle::pixelMetric(pm, opt, w);
        }
    }
    void drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p, const QWidget *w = nullptr) const override
    {
        // CE_ToggleSwitch comes from CommonStyle's own enum, so the two are compared as integers.
        // The static_cast checks nothing: whoever draws this element has to pass a
        // ToggleSwitchStyleOption.
        if (uint(ce) == CE_ToggleSwitch) {
            last = *static_cast<const ToggleSwitchStyleOption *>(opt);
            ++paints;
        }
        CommonStyle::drawControl(ce, opt, p, w);
    }
    // Mutable because drawControl() is const. The copy outlives the option a widget fills for one
    // paint, so a test can read it after grab() has returned.
    mutable ToggleSwitchStyleOption last;
    mutable int paints = 0;
};

// Each role has a colour of its own, so a pixel tells which role painted it. The tests expect
// Highlight and Base for track and thumb when the switch is on, Button and Dark when it is off,
// and ButtonText for the label.
QPalette switchPalette()
{
    QPalette palette;
    const struct
    {
        QPalette::ColorRole role;
        QColor color;
    } roles[] = {
        { QPalette::Button, QColor(0, 200, 0) },     { QPalette::Mid, QColor(0, 100, 0) },
        { QPalette::Highlight, QColor(0, 0, 255) },  { QPalette::Light, QColor(0, 0, 100) },
        { QPalette::Base, QColor(255, 0, 0) },       { QPalette::Dark, QColor(100, 0, 0) },
        { QPalette::Midlight, QColor(120, 120, 0) }, { QPalette::ButtonText, QColor(255, 255, 0) },
        { QPalette::Text, QColor(0, 255, 255) },     { QPalette::WindowText, Qt::black },
    };
    for (const auto &entry : roles)
        palette.setColor(entry.role, entry.color);
    return palette;
}

// A 100 x 30 switch, track 60 x 28 beside the text.
ToggleSwitchStyleOption switchOption(bool on, int shape, int parts)
{
    ToggleSwitchStyleOption option;
    option.rect = QRect(0, 0, 100, 30);
    option.switchSize = QSize(60, 28);
    option.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    option.shape = shape;
    option.parts = parts;
    option.palette = switchPalette();
    option.textAlignment = Qt::AlignLeft;
    return option;
}

// Compares red, green and blue one by one and leaves alpha out, so a transparent pixel counts as
// black. The dark thumb (100, 0, 0) still differs from that by 100, far more than the tolerance.
bool near(QRgb pixel, const QColor &color, int tolerance = 6)
{
    return qAbs(qRed(pixel) - color.red()) <= tolerance && qAbs(qGreen(pixel) - color.green()) <= tolerance
        && qAbs(qBlue(pixel) - color.blue()) <= tolerance;
}

// The rectangle has to lie inside the image. QRect's right() and bottom() are the last column and
// row themselves, hence the <=. With a tolerance of 60, yellow text on the blue track counts where
// it covers about 77% of a pixel or more: blue has then fallen from 255 to 60 and red has risen to
// 195.
int countNear(const QImage &image, const QRect &rect, const QColor &color)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += near(image.pixel(x, y), color, 60) ? 1 : 0;
    }
    return count;
}
} // namespace

// Qt Test calls these slots in the order of their declaration, a test once for each row its _data
// slot adds. The tests share m_style and read the option it recorded last, so a widget that
// borrows the style gives it back with setStyle(nullptr); setStyle() does not take ownership.
class tst_ToggleSwitch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void size_data();
    void size();
    void thumbTravel_data();
    void thumbTravel();
    void labelFades();
    void disabledAlpha();
    void trackSide_data();
    void trackSide();
    void tooSmall();
    void widgetDefaults();
    void stateChangeAnimates();
    void sameStateStartsNothing();
    void defaultAction();
    void switchAction();
    void sizeHintFollowsShapeAndLabels();
    void disabledSwallowsInput();
    void clickToggles();
    void labelOnTrack_data();
    void labelOnTrack();
    // Changes the application style: the last one.
    void underAnotherStyle();

private:
    QImage paint(const ToggleSwitchStyleOption &option) const;

    SwitchStyle *m_style = nullptr;
    // Belongs to m_style and is valid only as long as that is.
    CommonStylePrivate *m_d = nullptr;
};

void tst_ToggleSwitch::initTestCase()
{
    m_style = new SwitchStyle;
    m_d = CommonStylePrivate::get(m_style);
}

void tst_ToggleSwitch::cleanupTestCase()
{
    delete m_style;
}

// Draws one switch on an image as large as its rectangle, which therefore has to start at (0, 0).
// The image starts transparent, so an untouched pixel has alpha 0. With no widget, the option is
// all the style has to go by.
QImage tst_ToggleSwitch::paint(const ToggleSwitchStyleOption &option) const
{
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    m_style->drawControl(QStyle::ControlElement(CommonStyle::CE_ToggleSwitch), &option, &painter, nullptr);
    return image;
}

void tst_ToggleSwitch::size_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QSize>("switchSize");
    QTest::addColumn<QSize>("contents");
    QTest::addColumn<QSize>("expected");

    // Height max(12, 20) + 2; the round thumb is 19 long, the others 2/3 of 20.
    QTest::newRow("round") << 4 << QSize(30, 12) << QSize() << QSize(51, 22);
    // Without text the width is 30 + 19 + 2 = 51. The text adds its 40 and 1 more, which makes 92;
    // its height of 15 is below 20 and changes nothing.
    QTest::newRow("round with text") << 4 << QSize(30, 12) << QSize(40, 15) << QSize(92, 22);
    QTest::newRow("square") << 0 << QSize(30, 12) << QSize() << QSize(45, 22);
    // Here 26 is more than the indicator's 20, so the height is 26 + 2 and the thumb grows to 25:
    // 30 + 25 + 2 = 57.
    QTest::newRow("round inset, tall") << 5 << QSize(30, 26) << QSize() << QSize(57, 28);
    // The sum would be 2 + 13 + 2 = 17; the expected width is the height of 22, so a switch is not
    // narrower than it is high.
    QTest::newRow("narrow") << 0 << QSize(2, 12) << QSize() << QSize(22, 22);
    // A width of 0 counts as no text, whatever the height, and the extra 1 is not added either.
    QTest::newRow("empty contents") << 4 << QSize(30, 12) << QSize(0, 15) << QSize(51, 22);
}

void tst_ToggleSwitch::size()
{
    QFETCH(int, shape);
    QFETCH(QSize, switchSize);
    QFETCH(QSize, contents);
    QFETCH(QSize, expected);
    ToggleSwitchStyleOption option;
    option.shape = shape;
    option.switchSize = switchSize;
    const auto ct = QStyle::ContentsType(CommonStyle::CT_ToggleSwitch);
    QCOMPARE(m_style->sizeFromContents(ct, &option, contents, nullptr), expected);

    const QStyleOptionButton button;
    // An option of another type is refused with an invalid size instead of being read as a switch.
    QCOMPARE(m_d->toggleSwitchSizeFromContents(&button, contents, nullptr), QSize(-1, -1));
}

// The offset is the part of the way the thumb still has to go: 0 is at rest, 1 is the end it came
// from. At 28 * 2 / 3 = 18.7 wide the thumb covers 39 to 57.7 at the left end and 80.3 to 99 at
// the right, so columns 45 and 90 each hit either the thumb or bare track.
void tst_ToggleSwitch::thumbTravel_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("thumbX");
    QTest::addColumn<int>("trackX");

    // The track is (39, 1, 60, 28); the square thumb 18.7 wide.
    QTest::newRow("on, resting") << true << 0.0 << 90 << 45;
    QTest::newRow("on, just turned") << true << 1.0 << 45 << 90;
    QTest::newRow("off, resting") << false << 0.0 << 45 << 90;
    QTest::newRow("off, just turned") << false << 1.0 << 90 << 45;
}

void tst_ToggleSwitch::thumbTravel()
{
    QFETCH(bool, on);
    QFETCH(double, offset);
    QFETCH(int, thumbX);
    QFETCH(int, trackX);

    ToggleSwitchStyleOption option = switchOption(on, 0, 1);
    option.animated = true;
    option.animationOffset = offset;
    const QImage image = paint(option);
    const QColor thumb = on ? QColor(255, 0, 0) : QColor(100, 0, 0);
    const QColor track = on ? QColor(0, 0, 255) : QColor(0, 200, 0);
    QVERIFY(near(image.pixel(thumbX, 15), thumb));
    QVERIFY(near(image.pixel(trackX, 15), track));

    // Not animated, the offset does not count.
    option.animated = false;
    // The offset is still set, so the rows with 1.0 fail here if the style uses it without looking
    // at animated.
    const QImage still = paint(option);
    QVERIFY(near(still.pixel(on ? 90 : 45, 15), thumb));
}

void tst_ToggleSwitch::labelFades()
{
    ToggleSwitchStyleOption option = switchOption(true, 0, 1 | 4);
    option.stateText = QStringLiteral("ON");
    option.animated = true;
    // The on label lies left of the resting thumb.
    const QRect label(41, 3, 38, 24);
    option.animationOffset = 1.0;
    QCOMPARE(countNear(paint(option), label, QColor(255, 255, 0)), 0);
    option.animationOffset = 0.0;
    QVERIFY(countNear(paint(option), label, QColor(255, 255, 0)) > 0);
}

void tst_ToggleSwitch::disabledAlpha()
{
    // The default round shape, off: the track at the right end is the button colour.
    ToggleSwitchStyleOption option = switchOption(false, 4, 3);
    QCOMPARE(qAlpha(paint(option).pixel(85, 15)), 255);
    option.state &= ~QStyle::State_Enabled;
    const QImage disabled = paint(option);
    // A disabled switch is drawn at 40% opacity: 0.4 * 255 = 102.
    QVERIFY(qAbs(qAlpha(disabled.pixel(85, 15)) - 102) <= 2);
    // pixel() returns the premultiplied value as stored, here a green of about 200 * 102 / 255 =
    // 80. Undoing that brings back the Button colour: the alpha changed, the colour did not.
    QVERIFY(near(qUnpremultiply(disabled.pixel(85, 15)), QColor(0, 200, 0), 3));
}

void tst_ToggleSwitch::trackSide_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("trackAtRight");
    QTest::newRow("text left") << int(Qt::AlignLeft) << int(Qt::LeftToRight) << true;
    QTest::newRow("text right") << int(Qt::AlignRight) << int(Qt::LeftToRight) << false;
    QTest::newRow("text centred") << int(Qt::AlignHCenter) << int(Qt::LeftToRight) << false;
    QTest::newRow("text left, right to left") << int(Qt::AlignLeft) << int(Qt::RightToLeft) << false;
}

void tst_ToggleSwitch::trackSide()
{
    QFETCH(int, alignment);
    QFETCH(int, direction);
    QFETCH(bool, trackAtRight);
    // An off switch has its thumb at the left of the track. With the track at the right, column 94
    // is bare track and 56 lies in the thumb (39 to 57.7). With the track at the left, from 1 to
    // 61, the thumb ends at 19.7: 6 hits the thumb, 56 bare track and 94 the text side. The
    // right-to-left row expects the same, so the thumb's end is not mirrored.
    ToggleSwitchStyleOption option = switchOption(false, 0, 1);
    option.textAlignment = alignment;
    option.direction = Qt::LayoutDirection(direction);
    const QImage image = paint(option);
    const QColor track(0, 200, 0);
    QCOMPARE(near(image.pixel(94, 15), track), trackAtRight);
    QCOMPARE(near(image.pixel(6, 15), track), false); // the thumb or the text side
    QCOMPARE(near(image.pixel(56, 15), track), !trackAtRight);
}

void tst_ToggleSwitch::tooSmall()
{
    ToggleSwitchStyleOption option = switchOption(true, 4, 7);
    // The frame of 1 on both sides uses up the 2 pixels. The image is larger than the rectangle,
    // so paint spilling over its edge is caught too.
    option.rect = QRect(0, 0, 2, 2);
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QVERIFY(m_d->drawToggleSwitch(&option, &painter, nullptr));
    painter.end();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)), 0);
    }
    const QStyleOptionButton button;
    QVERIFY(!m_d->drawToggleSwitch(&button, &painter, nullptr));
}

void tst_ToggleSwitch::widgetDefaults()
{
    ToggleSwitch toggle;
    QVERIFY(!toggle.isOn());
    QVERIFY(toggle.isCheckable());
    QVERIFY(toggle.isAnimated());
    QVERIFY(toggle.isVisibleLabels());
    QCOMPARE(toggle.shape(), ToggleSwitch::Round);
    QCOMPARE(toggle.labelOn(), QStringLiteral("On"));
    QCOMPARE(toggle.labelOff(), QStringLiteral("Off"));
    // 0x81 is Qt::AlignLeft (0x01) together with Qt::AlignVCenter (0x80).
    QCOMPARE(int(toggle.textAlignment()), 0x81);
    QCOMPARE(toggle.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(toggle.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // Qt sets this attribute in setSizePolicy() to mark a policy chosen from outside. If the
    // constructor left it set, the default would pass for such a choice.
    QVERIFY(!toggle.testAttribute(Qt::WA_WState_OwnSizePolicy));
    QVERIFY(toggle.hasMouseTracking());
    QCOMPARE(toggle.defaultAction(), nullptr);
    QCOMPARE(toggle.property("on").toBool(), false);
}

void tst_ToggleSwitch::stateChangeAnimates()
{
    ToggleSwitch toggle;
    toggle.setStyle(m_style);
    toggle.setText(QStringLiteral("Wi-Fi"));
    toggle.resize(toggle.sizeHint());
    toggle.setOn(true);
    QVERIFY(toggle.isOn());
    toggle.grab();
    QCOMPARE(m_style->last.animated, true);
    QVERIFY(m_style->last.state & QStyle::State_On);
    QCOMPARE(m_style->last.stateText, QStringLiteral("On"));
    QCOMPARE(m_style->last.parts, 7);
    QCOMPARE(m_style->last.text, QStringLiteral("Wi-Fi"));
    // Right after the change the thumb is at the old end.
    QVERIFY(m_style->last.animationOffset > 0.8);
    // It reaches the new end once its 200 ms are over.
    QTRY_VERIFY((toggle.grab(), m_style->last.animationOffset == 0.0));

    toggle.setAnimated(false);
    toggle.setOn(false);
    toggle.grab();
    QCOMPARE(m_style->last.animationOffset, 0.0);
    QVERIFY(m_style->last.state & QStyle::State_Off);
    toggle.setStyle(nullptr);
}

void tst_ToggleSwitch::sameStateStartsNothing()
{
    QAction action;
    action.setCheckable(true);
    action.setChecked(true);
    ToggleSwitch toggle(&action);
    toggle.setStyle(m_style);
    QVERIFY(toggle.isOn());
    // Taking over the action's state moved the thumb; let it settle.
    QTRY_VERIFY((toggle.grab(), m_style->last.animationOffset == 0.0));
    // The spies start after the thumb has settled, so they count only what the second setOn(true)
    // causes. A restarted animation would show as an offset near 1 in the grab below.
    QSignalSpy changed(&action, &QAction::changed);
    QSignalSpy toggled(&toggle, &QAbstractButton::toggled);
    toggle.setOn(true);
    toggle.grab();
    QCOMPARE(m_style->last.animationOffset, 0.0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(toggled.count(), 0);
    toggle.setStyle(nullptr);
}

void tst_ToggleSwitch::defaultAction()
{
    QAction action;
    action.setCheckable(true);
    // iconText() is made from this text without the mnemonic's ampersand, so the switch has to
    // read "Dark mode".
    action.setText(QStringLiteral("&Dark mode"));
    action.setToolTip(QStringLiteral("Use dark colours"));
    action.setStatusTip(QStringLiteral("Switches the theme"));
    action.setChecked(true);
    QFont font;
    font.setPixelSize(17);
    action.setFont(font);

    ToggleSwitch toggle;
    toggle.setDefaultAction(&action);
    QCOMPARE(toggle.defaultAction(), &action);
    QVERIFY(toggle.actions().contains(&action));
    QCOMPARE(toggle.text(), action.iconText());
    QCOMPARE(toggle.toolTip(), QStringLiteral("Use dark colours"));
    QCOMPARE(toggle.statusTip(), QStringLiteral("Switches the theme"));
    QCOMPARE(toggle.font().pixelSize(), 17);
    QVERIFY(toggle.isOn());

    // The switch follows the action...
    action.setChecked(false);
    QVERIFY(!toggle.isOn());
    action.setEnabled(false);
    QVERIFY(!toggle.isEnabled());
    action.setEnabled(true);
    // ... and the action the switch.
    toggle.setOn(true);
    QVERIFY(action.isChecked());
    toggle.click();
    QVERIFY(!action.isChecked());

    // Adding the same action again keeps one entry.
    toggle.setDefaultAction(&action);
    QCOMPARE(toggle.actions().count(&action), 1);

    toggle.removeAction(&action);
    QCOMPARE(toggle.defaultAction(), nullptr);
    // Both were off, so a link that survived removeAction() would turn the switch on here.
    action.setChecked(true);
    QVERIFY(!toggle.isOn());
}

void tst_ToggleSwitch::switchAction()
{
    QMenu menu;
    // The menu is the action's parent, but the action is declared later and so destroyed first. It
    // leaves the menu's children then and is not deleted twice.
    ToggleSwitchAction action(QStringLiteral("Simplified ribbon"), &menu);
    action.setCheckable(true);
    QCOMPARE(action.text(), QStringLiteral("Simplified ribbon"));
    menu.addAction(&action);
    auto *toggle = qobject_cast<ToggleSwitch *>(action.requestWidget(&menu));
    QVERIFY(toggle != nullptr);
    QCOMPARE(toggle->defaultAction(), &action);
    QCOMPARE(toggle->text(), QStringLiteral("Simplified ribbon"));
    QCOMPARE(int(toggle->textAlignment()), int(Qt::AlignLeft | Qt::AlignVCenter));
    QVERIFY(!toggle->isOn());
    action.setChecked(true);
    QVERIFY(toggle->isOn());
    // Unchecking the action turns the switch off.
    action.setChecked(false);
    QVERIFY(!toggle->isOn());
    toggle->setOn(true);
    QVERIFY(action.isChecked());
    // Given back before the menu opens, because the search below expects a single switch among the
    // menu's children.
    action.releaseWidget(toggle);

    // The menu makes its own switch when it opens; it paints through the
    // application's style.
    QApplication::setStyle(new SwitchStyle);
    menu.addAction(QStringLiteral("Open"));
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QList<ToggleSwitch *> created = menu.findChildren<ToggleSwitch *>();
    QCOMPARE(created.size(), 1);
    ToggleSwitch *shown = created.first();
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->defaultAction(), &action);
    QVERIFY(shown->isOn());
    // Writes to the working directory, so the test fails where that is not writable.
    QVERIFY(menu.grab().save(QStringLiteral("switch_menu.png")));
    menu.hide();
}

void tst_ToggleSwitch::sizeHintFollowsShapeAndLabels()
{
    ToggleSwitch toggle;
    toggle.setStyle(m_style);
    toggle.setText(QStringLiteral("Notifications"));
    const QSize round = toggle.sizeHint();
    QVERIFY(round.isValid());
    QCOMPARE(toggle.minimumSizeHint(), round);

    // The thumb's length follows the shape, and the size hint with it.
    toggle.setShape(ToggleSwitch::Square);
    const QSize square = toggle.sizeHint();
    // A square thumb is 2/3 of the track's height long, a round one only 1 less than the height.
    QVERIFY(square.width() < round.width());
    toggle.setShape(ToggleSwitch::RoundInset);
    QCOMPARE(toggle.sizeHint(), round);

    toggle.setLabelOn(QStringLiteral("Switched on for everyone"));
    QVERIFY(toggle.sizeHint().width() > round.width());
    toggle.setStyle(nullptr);
}

void tst_ToggleSwitch::disabledSwallowsInput()
{
    ToggleSwitch toggle;
    toggle.setStyle(m_style);
    toggle.resize(80, 30);
    toggle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toggle));
    toggle.setEnabled(false);
    QSignalSpy pressed(&toggle, &QAbstractButton::pressed);
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(40, 15));
    QTest::mouseDClick(&toggle, Qt::LeftButton, {}, QPoint(40, 15));
    QCOMPARE(pressed.count(), 0);
    QVERIFY(!toggle.isOn());
    toggle.setEnabled(true);
    // The same click at the same point now switches, so the earlier silence came from the disabled
    // state and not from missing the switch.
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(40, 15));
    QVERIFY(toggle.isOn());
    toggle.setStyle(nullptr);
}

void tst_ToggleSwitch::clickToggles()
{
    ToggleSwitch toggle;
    toggle.setStyle(m_style);
    toggle.resize(80, 30);
    QSignalSpy toggled(&toggle, &QAbstractButton::toggled);
    toggle.click();
    QVERIFY(toggle.isOn());
    toggle.click();
    QVERIFY(!toggle.isOn());
    QCOMPARE(toggled.count(), 2);
    // A release while the left button is still held is not a click.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(40, 15), QPointF(40, 15), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The button that went up is the right one, while the set of held buttons still has the left.
    // Only a release of the left button itself completes the click.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(40, 15), QPointF(40, 15), Qt::RightButton, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&toggle, &press);
    QApplication::sendEvent(&toggle, &release);
    QVERIFY(!toggle.isOn());
    QVERIFY(toggle.isDown());
    toggle.setStyle(nullptr);
}

void tst_ToggleSwitch::labelOnTrack_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("square inset") << 1 << true;
    QTest::newRow("rounded inset") << 3 << true;
    QTest::newRow("round inset") << 5 << true;
    QTest::newRow("square inset, disabled") << 1 << false;
}

void tst_ToggleSwitch::labelOnTrack()
{
    QFETCH(int, shape);
    QFETCH(bool, enabled);
    // The label of an inset switch stays on its inset track, and a disabled
    // label is drawn at full strength in the disabled text colour.
    ToggleSwitchStyleOption option = switchOption(true, shape, 1 | 4);
    option.stateText = QStringLiteral("On");
    if (!enabled)
        option.state &= ~QStyle::State_Enabled;
    const QColor text = option.palette.color(QPalette::Disabled, QPalette::ButtonText);
    // A font as high as the switch: the text would spill off the track.
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QFont font = painter.font();
        font.setPixelSize(22);
        painter.setFont(font);
        m_style->drawControl(QStyle::ControlElement(CommonStyle::CE_ToggleSwitch), &option, &painter, nullptr);
    }
    // Track of a 60 x 28 switch at the right of a 100 x 30 rectangle with a
    // frame of 1 (u = 28 * 2 / 3 / 6): drawn 1.5u in, u for the round one.
    const qreal u = 28.0 * 2 / 3 / 6;
    const qreal in = shape == 5 ? u : 1.5 * u;
    // With u = 3.11 the inset is 3.11 for the round shape and 4.67 for the others. One pixel of
    // slack allows for smoothed edges, so for shape 1 the text may run from 42.67 to 95.33 across
    // and from 4.67 to 25.33 down.
    const QRectF inner = QRectF(39, 1, 60, 28).adjusted(in - 1, in - 1, 1 - in, 1 - in);
    int onTrack = 0;
    int strongest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The stored values are premultiplied: a label faded to the 40% of a disabled switch
            // would have at most 102 in red and green, miss the limit of 120 and not be counted.
            // The thumb's red fails on green, the track's blue on both.
            const QRgb pixel = image.pixel(x, y);
            // The text's yellow: red and green high, blue low.
            if (qAlpha(pixel) == 0 || qRed(pixel) < 120 || qGreen(pixel) < 120 || qBlue(pixel) > 100)
                continue;
            QVERIFY2(inner.contains(QPointF(x + 0.5, y + 0.5)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            ++onTrack;
            strongest = qMax(strongest, qAlpha(pixel));
        }
    }
    // Without this a label that was not drawn at all would pass, as the loop would have checked
    // nothing.
    QVERIFY(onTrack > 5);
    QVERIFY(text.alpha() == 255);
    QVERIFY2(strongest > 200, qPrintable(QString::number(strongest)));
}

void tst_ToggleSwitch::underAnotherStyle()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget window;
    window.setStyleSheet(QString());
    auto *toggle = new ToggleSwitch(&window);
    toggle->setText(QStringLiteral("Switch"));
    QVERIFY(qobject_cast<CommonStyle *>(toggle->style()) != nullptr);
    toggle->resize(toggle->sizeHint());
    window.resize(toggle->sizeHint() + QSize(10, 10));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Something of a track is painted: more than a few colours.
    const QImage image = toggle->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    QVERIFY2(colours.size() > 4, qPrintable(QString::number(colours.size())));
    // And a click on its track switches it.
    for (int x = 2; x < toggle->width() && !toggle->isOn(); x += 4)
        QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(x, toggle->height() / 2));
    // The clicks go along the middle row in steps of 4, so the test need not know where the track
    // lies. They stop once the switch is on, as another click on the track would turn it off
    // again.
    QVERIFY(toggle->isOn());
}

// Supplies a main() with the QApplication that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(tst_ToggleSwitch)
#include "tst_toggleswitch.moc"
