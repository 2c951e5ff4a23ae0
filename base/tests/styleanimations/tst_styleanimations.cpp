// SPDX-License-Identifier: MIT
#include <clicklightanimation_p.h>
#include <commonstyle.h>
#include <commonstyle_p.h>
#include <styleanimations_p.h>
#include <zarvelanimation_p.h>

#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QCommonStyle>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidget>

namespace
{

// Time as the animations see it; every test steps it by hand.
qint64 fakeNow = 1000000;
// Handed to ZarvelAnimation::setClock() by initTestCase(). Tests only add to fakeNow and don't
// reset it, so its absolute value depends on the tests run before; what counts is the difference
// since an animation was started.
qint64 fakeClock()
{
    return fakeNow;
}

// One colour per combination of the states that matter to a transition, so
// that a frame tells which state it was painted in.
QRgb stateRgb(QStyle::State state)
{
    // Red stands for hover, green for pressed and blue for checked: hovered and pressed gives
    // (240, 240, 0), enabled alone gives black. With 240 as the full value, the middle of a fade
    // is exactly 120. States left out here, such as focus, can't be told apart by colour.
    return qRgb(state & QStyle::State_MouseOver ? 240 : 0, state & QStyle::State_Sunken ? 240 : 0,
                state & QStyle::State_On ? 240 : 0);
}

// A style whose elements go through the transition engine first, as the
// common style's dispatch does, and otherwise paint a flat state colour.
class TestStyle : public QCommonStyle
{
public:
    // Mutable because the const draw functions start and replace transitions. Passing the style as
    // receiver is what gives the list a timer, whose events then arrive in event() below.
    mutable StyleAnimations animations{ this };
    bool animationEnabled = true;
    mutable int staticPaints = 0;

    // Shared path of the three draw overrides. The type is 0 for a primitive, 1 for a control and
    // 2 for a complex control, and the element is the matching enum value; the engine gets both
    // along with the style.
    bool paintStatic(int type, int element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
    {
        // True means the engine has put a frame on the painter; painting on would cover it with
        // the flat colour of the new state.
        if (animations.paintTransition(this, animationEnabled, type, element, option, painter, widget))
            return true;
        // Counts flat paints only, so a test can tell a frame blended from stored images from an
        // element that was painted anew.
        ++staticPaints;
        painter->fillRect(option->rect, QColor(stateRgb(option->state)));
        return true;
    }

    void drawPrimitive(PrimitiveElement pe, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (pe == PE_IndicatorCheckBox)
            paintStatic(0, pe, option, painter, widget);
        else
            QCommonStyle::drawPrimitive(pe, option, painter, widget);
    }
    void drawControl(ControlElement ce, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (ce == CE_PushButton)
            paintStatic(1, ce, option, painter, widget);
        else
            QCommonStyle::drawControl(ce, option, painter, widget);
    }
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        if (cc == CC_Slider)
            paintStatic(2, cc, option, painter, widget);
        else
            QCommonStyle::drawComplexControl(cc, option, painter, widget);
    }

    bool event(QEvent *e) override
    {
        // Only the list's own timer is taken. Other timer events must go on to the base class,
        // which may have timers of its own.
        if (e->type() == QEvent::Timer && static_cast<QTimerEvent *>(e)->timerId() == animations.timerId()) {
            animations.doTimer();
            e->accept();
            return true;
        }
        return QCommonStyle::event(e);
    }
};

// Paints one element with the given state through the style, as a widget's
// paint event would, and returns what landed on screen.
QImage paintElement(const TestStyle &style, QStyleOption &option, QStyle::State state, int type = 0)
{
    // The state is written into the caller's option and stays there after the call, so an option
    // reused for the next paint keeps its rectangle and style object but has its state replaced.
    option.state = state;
    QImage screen(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::transparent);
    QPainter painter(&screen);
    // The image is only as large as the element. For a rectangle at (10, 20) the painter moves by
    // (-10, -20), so the element's top left corner lands on pixel (0, 0).
    painter.translate(-option.rect.topLeft());
    switch (type) {
    case 0: style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, nullptr); break;
    case 1: style.drawControl(QStyle::CE_PushButton, &option, &painter, nullptr); break;
    default:
        // The cast needs a caller that really passes a QStyleOptionComplex. Type 2 comes only from
        // the rows of eligibleOptions(), which builds such an option.
        style.drawComplexControl(QStyle::CC_Slider, static_cast<QStyleOptionComplex *>(&option), &painter, nullptr);
        break;
    }
    return screen;
}

QImage solidImage(QRgb color, const QSize &size = QSize(4, 3))
{
    // fill() with a number stores it as the raw pixel, so a translucent colour has to be given
    // with its channels already premultiplied, such as (200, 200, 200, 200).
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// Receives update events and can be told to meddle with the animations while
// it handles one, as any target may.
class Target : public QObject
{
public:
    StyleAnimations *animations = nullptr;
    bool accept = true;
    bool stopOwnOnUpdate = false;
    int updates = 0;

    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::StyleAnimationUpdate) {
            ++updates;
            // Removes the animation whose update is being delivered, while doTimer() is still at
            // work on its list.
            if (stopOwnOnUpdate && animations)
                animations->stopAnimation(this);
            // Acceptance is the target's vote to go on. With accept off the event stays as it was
            // sent and the animation is dropped, even though event() still returns true.
            if (accept)
                e->accept();
            return true;
        }
        return QObject::event(e);
    }
};

// The common style with a private class that paints check boxes in the state
// colour and reports itself as one of the suite's own styles, for which the
// dispatch offers check boxes to the transition engine.
class CheckBoxStylePrivate : public CommonStylePrivate
{
public:
    bool isZarvelStyle() const override { return true; }
    bool drawIndicatorCheckBox(const QStyleOption *option, QPainter *painter, const QWidget *) const override
    {
        painter->fillRect(option->rect, QColor(stateRgb(option->state)));
        return true;
    }
};

class CheckBoxStyle : public CommonStyle
{
public:
    // The base constructor takes the private object, so the overridden hooks are in place from the
    // first paint on.
    CheckBoxStyle()
        : CommonStyle(*new CheckBoxStylePrivate)
    { }
    // Gives the tests the private class's view of its animations: lookup, count and the timer's id
    // and state.
    CommonStylePrivate *privateObject() { return zvl_d_CommonStyle.get(); }
};

// The counterpart of paintElement() for the common style. It passes a widget along and doesn't
// move the painter, so the option's rectangle has to start at (0, 0) to land on the image.
QImage paintCheckBox(const QStyle &style, QStyleOptionButton &option, QStyle::State state, const QWidget *widget)
{
    option.state = state;
    QImage screen(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::transparent);
    QPainter painter(&screen);
    style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, widget);
    return screen;
}

} // namespace

// Qt Test runs the slots in the order declared here, and a slot with a _data partner once per row.
// Styles and targets are local to each test; the clock function and fakeNow are shared by all of
// them.
class tst_StyleAnimations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void transitionStart_data();
    void transitionStart();
    void eligibleOptions_data();
    void eligibleOptions();
    void transitionFramesFollowTime();
    void changeDuringTransitionStartsFromShownFrame();
    void discardedTransitions_data();
    void discardedTransitions();
    void noTransitionProperty();
    void disabledAnimationsPaintNothing();
    void emptyRectangleStartsNothing();

    void blend_data();
    void blend();
    void blendMismatchedImages_data();
    void blendMismatchedImages();

    void currentAlpha_data();
    void currentAlpha();
    void scrollbarAnimation();
    void fadedScrollBarIsHidden_data();
    void fadedScrollBarIsHidden();
    void progressBarAnimation();

    void timerRunsOnlyWhileAnimating();
    void timerDrivesAnimationToTheEnd();
    void hiddenTargetIsDropped();
    void oneAnimationPerTarget();
    void targetMeddlingDuringTick();
    void destroyedTargetMidTransition();
    void destroyingListWithLostTargets();

    void clickLight();
    void clickLightWidgetDestroyed();

    void commonStyleTransition();
    void commonStyleWidgetDestroyedMidTransition();
};

void tst_StyleAnimations::initTestCase()
{
    // The clock is set for the class as a whole, so it also reaches the animations that the styles
    // create on their own. A test that needs real time has to put this one back when it is done.
    ZarvelAnimation::setClock(fakeClock);
}

void tst_StyleAnimations::cleanupTestCase()
{
    // A null clock means real time again, as the two tests that wait for a real timer rely on.
    ZarvelAnimation::setClock(nullptr);
}

// Each row is a pair of states painted one after the other. Where a fade starts, it takes 400 ms
// if the new state has the mouse over the element and 300 ms if not: a release inside gives 400, a
// release outside 300.
void tst_StyleAnimations::transitionStart_data()
{
    QTest::addColumn<int>("oldState");
    QTest::addColumn<int>("newState");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<int>("duration");

    const int enabled = QStyle::State_Enabled;
    const int over = QStyle::State_MouseOver;
    const int sunken = QStyle::State_Sunken;
    const int on = QStyle::State_On;

    QTest::newRow("hover enter") << enabled << (enabled | over) << true << 400;
    QTest::newRow("hover leave") << (enabled | over) << enabled << true << 300;
    QTest::newRow("press") << (enabled | over) << (enabled | over | sunken) << true << 400;
    QTest::newRow("release inside") << (enabled | over | sunken) << (enabled | over) << true << 400;
    QTest::newRow("release outside") << (enabled | sunken) << enabled << true << 300;
    QTest::newRow("check under mouse") << (enabled | over) << (enabled | over | on) << true << 400;
    QTest::newRow("uncheck under mouse") << (enabled | over | on) << (enabled | over) << true << 400;
    // A change of the check mark fades only with the mouse over the element in the new state. The
    // next two rows drop the press or the hover at the same time, which would fade by itself, and
    // still expect none.
    QTest::newRow("check by keyboard") << enabled << (enabled | on) << false << 0;
    QTest::newRow("check and release outside") << (enabled | sunken) << (enabled | on) << false << 0;
    QTest::newRow("check as mouse leaves") << (enabled | over) << (enabled | on) << false << 0;
    QTest::newRow("focus only") << enabled << (enabled | int(QStyle::State_HasFocus)) << false << 0;
    QTest::newRow("selected only") << enabled << (enabled | int(QStyle::State_Selected)) << false << 0;
    // State 0 lacks State_Enabled. This row and the next change the enabled or active state, which
    // has to show at once.
    QTest::newRow("disabled") << enabled << 0 << false << 0;
    QTest::newRow("window deactivated") << (enabled | int(QStyle::State_Active)) << enabled << false << 0;
    QTest::newRow("unchanged") << (enabled | over) << (enabled | over) << false << 0;
}

void tst_StyleAnimations::transitionStart()
{
    QFETCH(int, oldState);
    QFETCH(int, newState);
    QFETCH(bool, starts);
    QFETCH(int, duration);

    TestStyle style;
    QObject target;
    QStyleOptionButton option;
    // A rectangle away from the origin, and not square, shows up mistakes in the offset or in
    // swapped sides.
    option.rect = QRect(10, 20, 6, 5);
    option.styleObject = &target;

    // The first paint only records the state: there is nothing to fade from.
    paintElement(style, option, QStyle::State::fromInt(oldState));
    QVERIFY(!style.animations.findAnimation(&target));
    // The engine remembers the last painted state and rectangle as dynamic properties of the style
    // object. The next paint is compared with them, so they are updated even when no transition
    // starts.
    QCOMPARE(target.property("_q_stylestate").toInt(), oldState);
    QCOMPARE(target.property("_q_stylerect").toRect(), option.rect);

    const QImage screen = paintElement(style, option, QStyle::State::fromInt(newState));
    QCOMPARE(target.property("_q_stylestate").toInt(), newState);
    // The property must not be left set after a paint, since a true value would keep every later
    // paint of this target static.
    QCOMPARE(target.property("_q_no_animation").toBool(), false);
    // The caller's option has to come back with its rectangle and state as they were, whatever was
    // rendered in between.
    QCOMPARE(option.rect, QRect(10, 20, 6, 5));
    QCOMPARE(int(option.state), newState);

    // The cast holds because this style's list is filled by paintTransition() alone, which adds
    // transitions.
    auto *transition = static_cast<ZarvelTransition *>(style.animations.findAnimation(&target));
    QCOMPARE(transition != nullptr, starts);
    if (!starts) {
        // Without a transition the new look has to be there in the same paint.
        QCOMPARE(screen.pixel(0, 0), stateRgb(QStyle::State::fromInt(newState)));
        return;
    }
    QCOMPARE(transition->duration(), duration);
    QVERIFY(transition->isRunning());
    // The two frames are the element in its old and in its new state, at the
    // element's size; the first frame shown is the old look.
    QCOMPARE(transition->startImage().size(), option.rect.size());
    QCOMPARE(transition->startImage().pixel(3, 2), stateRgb(QStyle::State::fromInt(oldState)));
    QCOMPARE(transition->endImage().pixel(3, 2), stateRgb(QStyle::State::fromInt(newState)));
    QCOMPARE(screen.pixel(0, 0), stateRgb(QStyle::State::fromInt(oldState)));
    // Pixel (5, 4) is the last one of the 6 by 5 image. With (0, 0) it shows that the frame covers
    // the element from corner to corner.
    QCOMPARE(screen.pixel(5, 4), stateRgb(QStyle::State::fromInt(oldState)));
}

// The engine goes by the option's type and version, not by the element painted. The paint type
// picks the draw function, so the rows reach the engine through primitives, controls and complex
// controls.
void tst_StyleAnimations::eligibleOptions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("paintType");
    QTest::addColumn<bool>("starts");

    QTest::newRow("button") << int(QStyleOption::SO_Button) << 1 << 0 << true;
    // The same type with a version below 1 is turned down.
    QTest::newRow("button version 0") << int(QStyleOption::SO_Button) << 0 << 0 << false;
    QTest::newRow("header") << int(QStyleOption::SO_Header) << 1 << 0 << true;
    QTest::newRow("tool button") << int(QStyleOption::SO_ToolButton) << 1 << 0 << true;
    QTest::newRow("group box") << int(QStyleOption::SO_GroupBox) << 1 << 0 << true;
    QTest::newRow("frame") << int(QStyleOption::SO_Frame) << 1 << 0 << true;
    // Among the custom types the offset decides: base + 2 fades, base + 1 in the next row does
    // not.
    QTest::newRow("ribbon group") << int(QStyleOption::SO_CustomBase) + 2 << 1 << 1 << true;
    QTest::newRow("other custom option") << int(QStyleOption::SO_CustomBase) + 1 << 1 << 0 << false;
    QTest::newRow("plain tab") << int(QStyleOption::SO_Tab) << 1 << 1 << false;
    // For tabs the version makes the difference: 201 fades, while the plain tab with version 1
    // above stays static.
    QTest::newRow("ribbon tab") << int(QStyleOption::SO_Tab) << 201 << 1 << true;
    QTest::newRow("default option") << int(QStyleOption::SO_Default) << 1 << 0 << false;
    QTest::newRow("menu item") << int(QStyleOption::SO_MenuItem) << 1 << 1 << false;
    QTest::newRow("complex slider") << int(QStyleOption::SO_Slider) << 1 << 2 << true;
    QTest::newRow("complex custom") << int(QStyleOption::SO_ComplexCustomBase) << 1 << 2 << true;
}

void tst_StyleAnimations::eligibleOptions()
{
    QFETCH(int, type);
    QFETCH(int, version);
    QFETCH(int, paintType);
    QFETCH(bool, starts);

    TestStyle style;
    QObject target;
    // A complex option is large enough for every kind; only its type and
    // version tell the engine what it is.
    QStyleOptionComplex option;
    // These overwrite what the constructor filled in, so the option passes for another kind while
    // its memory stays that of a complex option.
    option.type = type;
    option.version = version;
    option.rect = QRect(0, 0, 4, 4);
    option.styleObject = &target;

    // The first paint stores the state, the second adds the hover. For a kind the engine doesn't
    // take, both are painted flat and no animation is found.
    paintElement(style, option, QStyle::State_Enabled, paintType);
    const QImage screen = paintElement(style, option, QStyle::State_Enabled | QStyle::State_MouseOver, paintType);
    QCOMPARE(style.animations.findAnimation(&target) != nullptr, starts);
    if (starts) {
        auto *transition = static_cast<ZarvelTransition *>(style.animations.findAnimation(&target));
        QCOMPARE(transition->endImage().pixel(1, 1), stateRgb(QStyle::State_MouseOver));
        QCOMPARE(screen.pixel(1, 1), stateRgb(QStyle::State_Enabled));
    }
}

void tst_StyleAnimations::transitionFramesFollowTime()
{
    TestStyle style;
    QObject target;
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 3, 3);
    option.styleObject = &target;

    paintElement(style, option, QStyle::State_Enabled);
    paintElement(style, option, QStyle::State_Enabled | QStyle::State_MouseOver);
    // Taken after the paint that started the fade, so the renderings of the old and new look are
    // already counted and later frames have to leave the number alone.
    const int staticPaints = style.staticPaints;

    // 200 of 400 ms: the frame is the midpoint of black and the hover red.
    fakeNow += 200;
    QImage screen = paintElement(style, option, QStyle::State_Enabled | QStyle::State_MouseOver);
    QCOMPARE(screen.pixel(1, 1), qRgb(120, 0, 0));

    // 200 + 300 = 500 ms is past the 400 ms of the hover fade, so the frame is the end image.
    fakeNow += 300;
    screen = paintElement(style, option, QStyle::State_Enabled | QStyle::State_MouseOver);
    QCOMPARE(screen.pixel(1, 1), stateRgb(QStyle::State_MouseOver));
    // Frames are blended from the two renderings, not painted again.
    QCOMPARE(style.staticPaints, staticPaints);
    // Running out only stops the transition. It stays in the list, and keeps supplying the end
    // image, until the next tick removes it.
    QVERIFY(!style.animations.findAnimation(&target)->isRunning());

    style.animations.doTimer();
    QVERIFY(!style.animations.findAnimation(&target));
    screen = paintElement(style, option, QStyle::State_Enabled | QStyle::State_MouseOver);
    // With the transition gone the unchanged state is painted flat again: exactly one more static
    // paint and no new fade.
    QCOMPARE(style.staticPaints, staticPaints + 1);
}

void tst_StyleAnimations::changeDuringTransitionStartsFromShownFrame()
{
    TestStyle style;
    QObject target;
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 2, 2);
    option.styleObject = &target;

    paintElement(style, option, QStyle::State_Enabled);
    paintElement(style, option, QStyle::State_Enabled | QStyle::State_MouseOver);
    // Guarded because the next change of state deletes this transition when it puts its successor
    // in place.
    QPointer<ZarvelAnimation> hover = style.animations.findAnimation(&target);

    fakeNow += 200;
    // The press comes at half of the hover fade, when (120, 0, 0) is on screen. Starting from the
    // full hover red instead would make the colour jump.
    paintElement(style, option, QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken);
    QVERIFY(hover.isNull());
    auto *press = static_cast<ZarvelTransition *>(style.animations.findAnimation(&target));
    QVERIFY(press);
    // The old fade is replaced, not joined: a target has a single animation at a time.
    QCOMPARE(style.animations.animations().size(), 1);
    QCOMPARE(press->startImage().pixel(0, 0), qRgb(120, 0, 0));
    QCOMPARE(press->endImage().pixel(0, 0), qRgb(240, 240, 0));
}

// Each row changes one more thing while a hover fade is running. The stored images fit neither a
// new rectangle nor a new enabled or active state, so the fade has to go.
void tst_StyleAnimations::discardedTransitions_data()
{
    QTest::addColumn<QRect>("newRect");
    QTest::addColumn<int>("newState");

    const int hovered = QStyle::State_Enabled | QStyle::State_MouseOver;
    QTest::newRow("resized") << QRect(0, 0, 5, 4) << hovered;
    // The size stays 4 by 4 and only the position differs; that is enough to end the fade.
    QTest::newRow("moved") << QRect(1, 0, 4, 4) << hovered;
    QTest::newRow("disabled") << QRect(0, 0, 4, 4) << int(QStyle::State_MouseOver);
    QTest::newRow("activated") << QRect(0, 0, 4, 4) << (hovered | int(QStyle::State_Active));
}

void tst_StyleAnimations::discardedTransitions()
{
    QFETCH(QRect, newRect);
    QFETCH(int, newState);

    TestStyle style;
    QObject target;
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 4, 4);
    option.styleObject = &target;

    paintElement(style, option, QStyle::State_Enabled);
    paintElement(style, option, QStyle::State_Enabled | QStyle::State_MouseOver);
    QVERIFY(style.animations.findAnimation(&target));

    option.rect = newRect;
    const QImage screen = paintElement(style, option, QStyle::State::fromInt(newState));
    QVERIFY(!style.animations.findAnimation(&target));
    // The same paint that drops the fade has to show the new state, not a last blended frame.
    QCOMPARE(screen.pixel(0, 0), stateRgb(QStyle::State::fromInt(newState)));
}

void tst_StyleAnimations::noTransitionProperty()
{
    TestStyle style;
    QObject target;
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 4, 4);
    option.styleObject = &target;

    paintElement(style, option, QStyle::State_Enabled);
    paintElement(style, option, QStyle::State_Enabled | QStyle::State_MouseOver);
    QVERIFY(style.animations.findAnimation(&target));

    // This property works once. Checking under the mouse would fade otherwise, but the paint is
    // static, the running fade is dropped, and both the property and the stored state are cleared.
    target.setProperty("_zvl_no_transition", true);
    QImage screen = paintElement(style, option, QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_On);
    QCOMPARE(screen.pixel(0, 0), qRgb(240, 0, 240));
    QVERIFY(!style.animations.findAnimation(&target));
    QVERIFY(!target.property("_zvl_no_transition").isValid());
    QVERIFY(!target.property("_q_stylestate").isValid());

    // The stored state is gone, so the next paint has nothing to fade from.
    screen = paintElement(style, option, QStyle::State_Enabled);
    QVERIFY(!style.animations.findAnimation(&target));
    QCOMPARE(target.property("_q_stylestate").toInt(), int(QStyle::State_Enabled));

    // "_q_no_animation" set by a component keeps every paint static.
    target.setProperty("_q_no_animation", true);
    paintElement(style, option, QStyle::State_Enabled | QStyle::State_MouseOver);
    QVERIFY(!style.animations.findAnimation(&target));
}

void tst_StyleAnimations::disabledAnimationsPaintNothing()
{
    TestStyle style;
    QObject target;
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 4, 4);
    option.styleObject = &target;

    paintElement(style, option, QStyle::State_Enabled);
    paintElement(style, option, QStyle::State_Enabled | QStyle::State_MouseOver);
    // The pointer tells whether this very fade survives, which a lookup by target alone could not
    // show.
    QPointer<ZarvelAnimation> running = style.animations.findAnimation(&target);
    QVERIFY(running);

    // The switch neither stops the running fade nor lets it be painted.
    style.animationEnabled = false;
    QImage screen = paintElement(style, option, QStyle::State_Enabled | QStyle::State_MouseOver);
    QCOMPARE(screen.pixel(0, 0), stateRgb(QStyle::State_MouseOver));
    QVERIFY(running);
    // Going from hover to plain would start a 300 ms fade if animations were on. Finding the same
    // object shows that none took its place.
    screen = paintElement(style, option, QStyle::State_Enabled);
    QCOMPARE(style.animations.findAnimation(&target), running.data());

    // 500 ms is past the fade's 400, so a single tick clears it. Ticking goes on with the switch
    // off; otherwise the fade would stay in the list.
    fakeNow += 500;
    style.animations.doTimer();
    QVERIFY(running.isNull());
    QVERIFY(style.animations.animations().isEmpty());
}

void tst_StyleAnimations::emptyRectangleStartsNothing()
{
    TestStyle style;
    QObject target;
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 0, 4);
    option.styleObject = &target;

    // An image as large as this element would be a null image that no painter can draw on, so the
    // engine is called directly with a 1 by 1 image instead of through paintElement().
    QImage screen(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&screen);
    option.state = QStyle::State_Enabled;
    // False hands the painting back to the style. The second call adds a hover, which would start
    // a fade if the rectangle had any area.
    QVERIFY(
        !style.animations.paintTransition(&style, true, 0, QStyle::PE_IndicatorCheckBox, &option, &painter, nullptr));
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    QVERIFY(
        !style.animations.paintTransition(&style, true, 0, QStyle::PE_IndicatorCheckBox, &option, &painter, nullptr));
    QVERIFY(style.animations.animations().isEmpty());
    // Although nothing was started, the state is recorded, so a later paint compares with the
    // latest one.
    QCOMPARE(target.property("_q_stylestate").toInt(), int(option.state));
}

void tst_StyleAnimations::blend_data()
{
    QTest::addColumn<QRgb>("start");
    QTest::addColumn<QRgb>("end");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<QRgb>("expected");

    const QRgb blue = qRgba(0, 0, 255, 255);
    const QRgb red = qRgba(255, 0, 0, 255);
    QTest::newRow("start") << blue << red << 0.0 << blue;
    // Half of 255 is 127.5 and the fraction is cut off, giving 127 in both the falling and the
    // rising channel.
    QTest::newRow("midpoint") << blue << red << 0.5 << qRgba(127, 0, 127, 255);
    QTest::newRow("end") << blue << red << 1.0 << red;
    // A quarter of the way from black: 200 gives 50, 100 gives 25 and 40 gives 10.
    QTest::newRow("quarter") << qRgba(0, 0, 0, 255) << qRgba(200, 100, 40, 255) << 0.25 << qRgba(50, 25, 10, 255);
    // Premultiplied channels blend like colour channels, alpha included.
    QTest::newRow("into transparency") << qRgba(0, 0, 0, 0) << qRgba(200, 200, 200, 200) << 0.5
                                       << qRgba(100, 100, 100, 100);
}

void tst_StyleAnimations::blend()
{
    QFETCH(QRgb, start);
    QFETCH(QRgb, end);
    QFETCH(double, alpha);
    QFETCH(QRgb, expected);

    ZarvelTransition transition(nullptr);
    transition.setStartImage(solidImage(start));
    transition.setEndImage(solidImage(end));

    QImage screen(4, 3, QImage::Format_ARGB32_Premultiplied);
    screen.fill(0);
    QPainter painter(&screen);
    // Source mode replaces the pixels instead of mixing them with the canvas, so what is read
    // below is the blend's own result, alpha included.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    transition.drawBlendedImage(&painter, screen.rect(), alpha);
    painter.end();

    // Raw premultiplied values, as the blend sees them.
    for (int y = 0; y < screen.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            QCOMPARE(line[x], expected);
    }
}

// Blending needs two images of the same size and format. The first two rows break the size in
// either direction, the third the format, and the last has no start image at all.
void tst_StyleAnimations::blendMismatchedImages_data()
{
    QTest::addColumn<QImage>("start");
    QTest::addColumn<bool>("draws");

    QTest::newRow("smaller start") << solidImage(qRgba(0, 0, 255, 255), QSize(2, 2)) << true;
    QTest::newRow("larger start") << solidImage(qRgba(0, 0, 255, 255), QSize(40, 30)) << true;
    // The size matches the end image here, but RGB16 has two bytes per pixel against four.
    QTest::newRow("other format") << solidImage(qRgba(0, 0, 255, 255)).convertToFormat(QImage::Format_RGB16) << true;
    QTest::newRow("null start") << QImage() << false;
}

void tst_StyleAnimations::blendMismatchedImages()
{
    QFETCH(QImage, start);
    QFETCH(bool, draws);

    const QRgb red = qRgba(255, 0, 0, 255);
    ZarvelTransition transition(nullptr);
    transition.setStartImage(start);
    transition.setEndImage(solidImage(red));

    QImage screen(4, 3, QImage::Format_ARGB32_Premultiplied);
    screen.fill(0);
    QPainter painter(&screen);
    transition.drawBlendedImage(&painter, screen.rect(), 0.5);
    painter.end();
    // Images that cannot be blended byte for byte show the new look.
    QCOMPARE(screen.pixel(2, 1), draws ? red : QRgb(0));
}

// The alpha is the time after the delay divided by the duration, held between 0 and 1.
void tst_StyleAnimations::currentAlpha_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<bool>("running");

    QTest::newRow("at start") << 400 << 0 << 0 << 0.0 << true;
    QTest::newRow("halfway") << 400 << 0 << 200 << 0.5 << true;
    // The last millisecond still belongs to the animation: at 400 of 400 it runs with alpha 1, at
    // 401 it has stopped and keeps alpha 1.
    QTest::newRow("at the end") << 400 << 0 << 400 << 1.0 << true;
    QTest::newRow("past the end") << 400 << 0 << 401 << 1.0 << false;
    QTest::newRow("in the delay") << 650 << 450 << 449 << 0.0 << true;
    // 775 - 450 leaves 325 of the 650 ms, which is half.
    QTest::newRow("after the delay") << 650 << 450 << 775 << 0.5 << true;
    // A duration of zero or less can't be divided by; such an animation reports 0 and counts as
    // stopped.
    QTest::newRow("zero duration") << 0 << 0 << 10 << 0.0 << false;
    QTest::newRow("negative duration") << -5 << 0 << 10 << 0.0 << false;
}

void tst_StyleAnimations::currentAlpha()
{
    QFETCH(int, duration);
    QFETCH(int, delay);
    QFETCH(int, elapsed);
    QFETCH(double, alpha);
    QFETCH(bool, running);

    ZarvelAnimation animation(nullptr);
    // The default length, which the tests with a plain ZarvelAnimation count on when they step
    // past its end.
    QCOMPARE(animation.duration(), 450);
    animation.setDuration(duration);
    animation.setDelay(delay);
    animation.restart();
    fakeNow += elapsed;
    QCOMPARE(animation.currentAlpha(), alpha);
    QCOMPARE(animation.isRunning(), running);
}

void tst_StyleAnimations::scrollbarAnimation()
{
    ScrollbarAnimation rising(true, nullptr);
    QVERIFY(rising.isRising());
    QCOMPARE(rising.duration(), 200);
    QCOMPARE(rising.delay(), 0);
    rising.restart();
    fakeNow += 50;
    // Rising opacity follows the alpha: 50 of 200 ms gives 0.25.
    QCOMPARE(rising.currentOpacity(), 0.25);

    ScrollbarAnimation falling(false, nullptr);
    QVERIFY(!falling.isRising());
    QVERIFY(!falling.isActive());
    falling.setActive(true);
    QVERIFY(falling.isActive());
    QCOMPARE(falling.duration(), 650);
    QCOMPARE(falling.delay(), 450);
    falling.restart();
    // 300 ms is still inside the 450 ms delay, so the bar is fully opaque.
    fakeNow += 300;
    QCOMPARE(falling.currentOpacity(), 1.0);
    // 150 ms use up the rest of the delay and 325 are half of the 650 ms fade, so the opacity has
    // dropped from 1 to 0.5.
    fakeNow += 150 + 325;
    QCOMPARE(falling.currentOpacity(), 0.5);
}

// Only a fade-out that has run to its end hides the bar. One that is stopped early, or an
// animation that widens the bar, leaves it on screen.
void tst_StyleAnimations::fadedScrollBarIsHidden_data()
{
    QTest::addColumn<bool>("rising");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<bool>("inScrollArea");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("faded bar of a scroll area") << false << true << true << true;
    QTest::newRow("faded bar of its own") << false << true << false << true;
    QTest::newRow("fade stopped early") << false << false << true << false;
    QTest::newRow("widening") << true << true << true << false;
}

void tst_StyleAnimations::fadedScrollBarIsHidden()
{
    QFETCH(bool, rising);
    QFETCH(bool, finished);
    QFETCH(bool, inScrollArea);
    QFETCH(bool, hidden);

    QScrollArea area;
    // The area has no content to scroll, so its bar would not be shown without this policy.
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area.resize(200, 200);
    QScrollBar ownBar(Qt::Vertical);
    QScrollBar *bar = inScrollArea ? area.verticalScrollBar() : &ownBar;
    // Qt keeps a scroll area's bars in a container widget; that is what goes.
    QWidget *shown = inScrollArea ? bar->parentWidget() : bar;
    if (inScrollArea)
        QCOMPARE(shown->objectName(), QStringLiteral("qt_scrollarea_vcontainer"));
    area.show();
    ownBar.show();
    // The bar has to be on screen first; otherwise a hidden one at the end would prove nothing.
    QVERIFY(shown->isVisible());

    StyleAnimations animations;
    // The list takes ownership of the animation, so the test doesn't delete it in either branch.
    animations.startAnimation(new ScrollbarAnimation(rising, bar));
    if (finished) {
        // 2000 ms is past the 450 ms delay plus the 650 ms fade, and past the 200 ms of the
        // widening, so one tick finishes either kind.
        fakeNow += 2000;
        animations.doTimer();
    } else {
        animations.stopAnimation(bar);
    }
    QVERIFY(animations.animations().isEmpty());
    // isHidden() asks whether the widget itself was hidden, so the state of its parents doesn't
    // blur the answer.
    QCOMPARE(shown->isHidden(), hidden);
}

void tst_StyleAnimations::progressBarAnimation()
{
    ProgressBarAnimation progress(nullptr, 0.1, 0.6);
    // Before it is started the animation shows its start value.
    QCOMPARE(progress.currentValue(), 0.1);
    progress.restart();
    QCOMPARE(progress.duration(), 450);
    QCOMPARE(progress.currentOpacity(), 1.0);

    fakeNow += 225;
    // Half of the 450 ms has passed, so the value is 0.1 + 0.5 * (0.6 - 0.1) = 0.35.
    QCOMPARE(progress.currentValue(), 0.35);

    // The same target again does not restart the glide.
    const qint64 started = progress.startTime();
    fakeNow += 10;
    progress.setValue(0.6);
    QCOMPARE(progress.startTime(), started);

    // A new target glides on from the value shown.
    progress.setValue(0.8);
    QCOMPARE(progress.startTime(), fakeNow);
    // The new start is the value last handed out by currentValue(), not one worked out afresh:
    // with the 10 ms added since, the clock would give about 0.361.
    QCOMPARE(progress.startValue(), 0.35);
    QCOMPARE(progress.currentValue(), 0.35);
    fakeNow += 450;
    // Compared fuzzily because 0.35 + 0.45 need not round to exactly 0.8.
    QVERIFY(qFuzzyCompare(progress.currentValue(), 0.8));

    // Complete: the full bar holds for a second, then fades over the duration.
    progress.setValue(1.0);
    fakeNow += 500;
    QCOMPARE(progress.currentValue(), 1.0);
    // Completing starts the clock anew, now with a delay. The value has to stay at 1.0 meanwhile
    // and not glide from its start again.
    progress.setCompleted();
    QCOMPARE(progress.delay(), 1000);
    QCOMPARE(progress.currentValue(), 1.0);
    fakeNow += 999;
    QCOMPARE(progress.currentOpacity(), 1.0);
    // One more millisecond ends the delay of 1000, and 225 are half of the 450 ms fade.
    fakeNow += 1 + 225;
    QCOMPARE(progress.currentOpacity(), 0.5);
    const qint64 fading = progress.startTime();
    // A style may report completion on every paint; a repeated call must not push the fade back.
    progress.setCompleted();
    QCOMPARE(progress.startTime(), fading);
}

// The timer starts with the first animation and stops with the last, whether that one was stopped
// or ran out, so an idle style causes no wakeups.
void tst_StyleAnimations::timerRunsOnlyWhileAnimating()
{
    TestStyle style;
    StyleAnimations &animations = style.animations;
    QVERIFY(!animations.isTimerActive());

    // These targets accept their updates by default, so a tick doesn't drop their animations for
    // want of interest.
    Target first;
    Target second;
    animations.startAnimation(new ZarvelAnimation(&first));
    QVERIFY(animations.isTimerActive());
    animations.startAnimation(new ZarvelAnimation(&second));
    QVERIFY(animations.isTimerActive());

    animations.stopAnimation(&first);
    QVERIFY(animations.isTimerActive());
    animations.stopAnimation(&second);
    QVERIFY(!animations.isTimerActive());

    animations.startAnimation(new ZarvelAnimation(&first));
    fakeNow += 100;
    animations.doTimer();
    QCOMPARE(first.updates, 1);
    QVERIFY(animations.isTimerActive());
    // 100 + 400 ms is past the default 450, so this tick ends the animation and, as the list is
    // now empty, the timer too.
    fakeNow += 400;
    animations.doTimer();
    QVERIFY(animations.animations().isEmpty());
    QVERIFY(!animations.isTimerActive());

    // Without a receiver nothing can be timed; the list is stepped by hand.
    StyleAnimations detached;
    detached.startAnimation(new ZarvelAnimation(&first));
    QVERIFY(!detached.isTimerActive());
}

void tst_StyleAnimations::timerDrivesAnimationToTheEnd()
{
    // The real clock and the real timer, end to end.
    ZarvelAnimation::setClock(nullptr);
    // A failed check returns from the function at once, so the fake clock is put back by a guard;
    // otherwise the tests after this one would run on real time.
    auto restoreClock = qScopeGuard([] { ZarvelAnimation::setClock(fakeClock); });

    TestStyle style;
    QWidget widget;
    widget.resize(20, 20);
    widget.show();
    // The widget has to be shown, since a hidden target loses its animation at the next tick and
    // the test would pass without the 100 ms having run.
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    auto *animation = new ZarvelAnimation(&widget);
    animation->setDuration(100);
    QPointer<ZarvelAnimation> guard(animation);
    style.animations.startAnimation(animation);
    QVERIFY(style.animations.isTimerActive());
    // Waiting runs the event loop, in which the style's timer events reach doTimer() until the
    // list deletes the animation. The timeout is only an upper limit for slow machines.
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 10000);
    QVERIFY(!style.animations.isTimerActive());
}

// The clock stands still in this test, so no animation is dropped for having run out, only for a
// target that doesn't want its update.
void tst_StyleAnimations::hiddenTargetIsDropped()
{
    StyleAnimations animations;
    QWidget shown;
    QWidget hidden;
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));

    // A plain QObject has no handling for the update event and leaves it unaccepted, which counts
    // as a refusal.
    QObject plain;
    animations.startAnimation(new ZarvelAnimation(&shown));
    animations.startAnimation(new ZarvelAnimation(&hidden));
    animations.startAnimation(new ZarvelAnimation(&plain));
    // An animation without a target has nobody to refuse it.
    animations.startAnimation(new ZarvelAnimation(nullptr));
    animations.doTimer();
    QVERIFY(animations.findAnimation(&shown));
    QVERIFY(!animations.findAnimation(&hidden));
    QVERIFY(!animations.findAnimation(&plain));
    // What is left is the shown widget's animation and the one without a target.
    QCOMPARE(animations.animations().size(), 2);

    shown.hide();
    animations.doTimer();
    QVERIFY(!animations.findAnimation(&shown));
}

void tst_StyleAnimations::oneAnimationPerTarget()
{
    StyleAnimations animations;
    Target target;
    QPointer<ZarvelAnimation> first = new ZarvelAnimation(&target);
    animations.startAnimation(first);
    QPointer<ZarvelAnimation> second = new ZarvelAnimation(&target);
    animations.startAnimation(second);
    // Starting a second animation for the same target deletes the first, so a pointer kept from an
    // earlier call may dangle unless it is guarded.
    QVERIFY(first.isNull());
    QCOMPARE(animations.findAnimation(&target), second.data());
    QCOMPARE(animations.animations().size(), 1);
    // A null target finds nothing.
    QCOMPARE(animations.findAnimation(nullptr), nullptr);

    // Starting an animation that already runs restarts it in place.
    fakeNow += 100;
    // The rule of one per target must not apply to the object being started itself, or it would be
    // deleted while it is put in.
    animations.startAnimation(second);
    QVERIFY(second);
    QCOMPARE(second->startTime(), fakeNow);
    QCOMPARE(animations.animations().size(), 1);
}

void tst_StyleAnimations::targetMeddlingDuringTick()
{
    StyleAnimations animations;
    Target quitter;
    quitter.animations = &animations;
    quitter.stopOwnOnUpdate = true;
    Target stayer;
    animations.startAnimation(new ZarvelAnimation(&stayer));
    animations.startAnimation(new ZarvelAnimation(&quitter));

    // The quitter's animation is taken out during its own update. The tick still has to reach both
    // targets, each exactly once.
    animations.doTimer();
    QCOMPARE(quitter.updates, 1);
    QCOMPARE(stayer.updates, 1);
    QVERIFY(!animations.findAnimation(&quitter));
    QVERIFY(animations.findAnimation(&stayer));

    // Now the update goes unaccepted, and the tick that sent it removes the animation.
    stayer.accept = false;
    animations.doTimer();
    QVERIFY(animations.animations().isEmpty());
}

void tst_StyleAnimations::destroyedTargetMidTransition()
{
    TestStyle style;
    auto *widget = new QWidget;
    widget->resize(10, 10);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));

    QStyleOptionButton option;
    option.rect = QRect(0, 0, 10, 10);
    option.styleObject = widget;
    paintElement(style, option, QStyle::State_Enabled);
    paintElement(style, option, QStyle::State_Enabled | QStyle::State_MouseOver);
    QPointer<ZarvelAnimation> transition = style.animations.findAnimation(widget);
    QVERIFY(transition);
    fakeNow += 100;
    style.animations.doTimer();
    // The first tick keeps the fade, as the widget is visible and takes its update. What ends it
    // later is therefore the loss of the widget.
    QVERIFY(transition);

    delete widget;
    // The transition is not deleted along with its target; it only notes the loss and waits for
    // the next tick to be removed.
    QVERIFY(transition);
    QVERIFY(transition->isTargetLost());
    // Only 145 of the 400 ms have passed, so the removal is not due to time. An animation that
    // never had a target is kept instead, as hiddenTargetIsDropped() shows.
    fakeNow += 45;
    style.animations.doTimer();
    QVERIFY(transition.isNull());
    QVERIFY(style.animations.animations().isEmpty());
    QVERIFY(!style.animations.isTimerActive());
}

void tst_StyleAnimations::destroyingListWithLostTargets()
{
    QPointer<ZarvelAnimation> fade;
    QWidget survivor;
    survivor.show();
    {
        StyleAnimations animations;
        auto *bar = new QScrollBar;
        bar->show();
        fade = new ScrollbarAnimation(false, bar);
        animations.startAnimation(fade);
        auto *ended = new ScrollbarAnimation(false, &survivor);
        animations.startAnimation(ended);
        // Past the 1100 ms of delay and fade, but without a tick, so both animations are still in
        // the list when it is destroyed.
        fakeNow += 5000;
        ended->currentAlpha();
        QVERIFY(!ended->isRunning());
        // Destroyed before the list, so the list goes down while one of its fades has lost its
        // bar.
        delete bar;
    }
    // Going down with its style, a finished fade-out leaves its bar alone.
    QVERIFY(fade.isNull());
    // A tick would have hidden the target of a finished fade-out; destroying the list must not.
    QVERIFY(survivor.isVisible());
}

void tst_StyleAnimations::clickLight()
{
    QWidget widget;
    zvl_clickLight(&widget);
    auto lights = widget.findChildren<ClickLightAnimation *>();
    QCOMPARE(lights.size(), 1);
    QPointer<ClickLightAnimation> light = lights.first();
    // The light is a child of the widget it lights up, which is how it is found here and why it
    // goes away together with the widget.
    QCOMPARE(light->widget(), &widget);
    QCOMPARE(light->parent(), &widget);
    QCOMPARE(light->duration(), 1000);
    QCOMPARE(light->easingCurve().type(), QEasingCurve::InCirc);
    QCOMPARE(light->state(), QAbstractAnimation::Running);
    QCOMPARE(light->startValue(), QVariant(0.0));
    QCOMPARE(light->endValue(), QVariant(1.0));

    // A second click restarts the light that runs.
    light->setCurrentTime(600);
    zvl_clickLight(&widget);
    QCOMPARE(widget.findChildren<ClickLightAnimation *>().size(), 1);
    QCOMPARE(light->currentTime(), 0);
    QCOMPARE(light->state(), QAbstractAnimation::Running);

    // Run out, it removes itself; a click meanwhile gets a light of its own.
    light->setCurrentTime(1000);
    QCOMPARE(light->state(), QAbstractAnimation::Stopped);
    zvl_clickLight(&widget);
    // The finished light is still there right after it stops and is deleted from the event loop,
    // so the test has to wait. By then the later click's light is the only one left.
    QTRY_VERIFY(light.isNull());
    lights = widget.findChildren<ClickLightAnimation *>();
    QCOMPARE(lights.size(), 1);
    QCOMPARE(lights.first()->state(), QAbstractAnimation::Running);

    // A null widget is an allowed argument and has to return quietly.
    zvl_clickLight(nullptr);
}

void tst_StyleAnimations::clickLightWidgetDestroyed()
{
    auto *widget = new QWidget;
    widget->show();
    zvl_clickLight(widget);
    QPointer<ClickLightAnimation> light = widget->findChild<ClickLightAnimation *>();
    QVERIFY(light);
    // Lets the running light go through some steps before its widget is deleted under it.
    QTest::qWait(20);
    delete widget;
    QVERIFY(light.isNull());
    // Runs the event loop once more, so that anything still queued or timed for the deleted light
    // would show up here.
    QTest::qWait(20);
}

void tst_StyleAnimations::commonStyleTransition()
{
    CheckBoxStyle style;
    CommonStylePrivate *d = style.privateObject();
    QWidget widget;
    widget.resize(8, 8);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 8, 8);
    option.styleObject = &widget;

    paintCheckBox(style, option, QStyle::State_Enabled, &widget);
    // The first paint has nothing to fade from, so it must not start the timer either.
    QVERIFY(!d->isAnimationTimerActive());
    QImage screen = paintCheckBox(style, option, QStyle::State_Enabled | QStyle::State_MouseOver, &widget);
    auto *transition = static_cast<ZarvelTransition *>(d->findAnimation(&widget));
    QVERIFY(transition);
    QVERIFY(d->isAnimationTimerActive());
    QCOMPARE(transition->startImage().pixel(4, 4), stateRgb(QStyle::State_Enabled));
    QCOMPARE(transition->endImage().pixel(4, 4), stateRgb(QStyle::State_MouseOver));
    QCOMPARE(screen.pixel(4, 4), stateRgb(QStyle::State_Enabled));

    fakeNow += 200;
    screen = paintCheckBox(style, option, QStyle::State_Enabled | QStyle::State_MouseOver, &widget);
    QCOMPARE(screen.pixel(4, 4), qRgb(120, 0, 0));

    // Switched off, the running fade is no longer shown and no new one starts.
    style.setAnimationEnabled(false);
    screen = paintCheckBox(style, option, QStyle::State_Enabled, &widget);
    QCOMPARE(screen.pixel(4, 4), stateRgb(QStyle::State_Enabled));
    QCOMPARE(d->animationCount(), 1);
    style.setAnimationEnabled(true);

    // The widget is not shown: the first tick of the style's timer drops it.
    QTimerEvent tick(d->animationTimerId());
    // The tick is sent by hand with the timer's own id, so the test needs no event loop. Only 200
    // of the 400 ms have passed; the fade is dropped because its widget refuses, not because it is
    // over.
    QCoreApplication::sendEvent(&style, &tick);
    QCOMPARE(d->animationCount(), 0);
    QVERIFY(!d->isAnimationTimerActive());
}

void tst_StyleAnimations::commonStyleWidgetDestroyedMidTransition()
{
    // The style's own timer and the real clock, as in an application.
    ZarvelAnimation::setClock(nullptr);
    // Restores the fake clock even if a check below returns early.
    auto restoreClock = qScopeGuard([] { ZarvelAnimation::setClock(fakeClock); });

    CheckBoxStyle style;
    CommonStylePrivate *d = style.privateObject();
    auto *widget = new QWidget;
    widget->resize(8, 8);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 8, 8);
    option.styleObject = widget;

    paintCheckBox(style, option, QStyle::State_Enabled, widget);
    paintCheckBox(style, option, QStyle::State_Enabled | QStyle::State_MouseOver, widget);
    QPointer<ZarvelAnimation> transition = d->findAnimation(widget);
    QVERIFY(transition);
    QVERIFY(d->isAnimationTimerActive());

    delete widget;
    // No tick is sent by hand here: the style's running timer has to notice the lost widget,
    // delete the transition and then stop itself.
    QTRY_VERIFY_WITH_TIMEOUT(transition.isNull(), 10000);
    QCOMPARE(d->animationCount(), 0);
    QVERIFY(!d->isAnimationTimerActive());
}

// Provides a QApplication, without which the widgets and styles used above can't be created.
QTEST_MAIN(tst_StyleAnimations)
#include "tst_styleanimations.moc"
