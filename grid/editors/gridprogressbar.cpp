// SPDX-License-Identifier: MIT
#include "gridprogressbar.h"

#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpainter.h>
#include <QtGui/qstylehints.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qstyleoption.h>

#include <climits>
#include <cmath>

// A progress bar whose value the user can also change, with spin buttons or with a dial at its
// trailing end; with emNone it only shows the value. Mouse, keys and wheel lead to stepBy() or
// setValueFromDial(), and both bound the result before setting it. A held button steps once in
// spin_updateState(), waits for the threshold timer and then repeats from timerEvent() until
// spin_reset(). The pressed and hovered state kept for this also feeds the style options, so
// painting and hit testing agree. paintEvent() draws the edit field first and the bar in the space
// it leaves.
class GridProgressBarPrivate
{
    Q_DECLARE_PUBLIC(GridProgressBar)
public:
    GridProgressBar *q_ptr = nullptr;
    GridProgressBar::EditFieldKind editFieldKind = GridProgressBar::emNone;
    // Combines a direction, Up or Down, with a source, Mouse or Keyboard. The source decides which
    // release event ends the hold.
    GridProgressBar::Button buttonState = GridProgressBar::None;
    QAbstractSpinBox::ButtonSymbols buttonSymbols = QAbstractSpinBox::UpDownArrows;
    bool accelerate = true;
    // Milliseconds taken off the repeat interval so far.
    int acceleration = 0;
    // The interval in milliseconds a hold starts repeating at, set when the threshold ends;
    // acceleration is taken off it.
    int effectiveRepeatRate = 1;
    // Both timer ids use -1 for "not running", and the input handlers test for it, so an id must
    // be reset wherever its timer is killed.
    int repeatTimer = -1;
    int thresholdTimer = -1;
    int repeatInterval = 0;
    int thresholdInterval = 0;
    // The part of the spin box under the mouse and its rectangle, as of the last hit test; the
    // rectangle is kept so that it can be repainted when the mouse moves on.
    QStyle::SubControl hoverControl = QStyle::SC_None;
    QRect hoverRect;
    double singleStep = 1.0;
    // Used for the dial's notches and its style option. The page keys do not read it; they take
    // ten single steps.
    double pageStep = 10.0;
    bool wrapping = false;
    // Pixels wanted between the dial's notches.
    double notchTarget = 3.7;

    void killTimers()
    {
        Q_Q(GridProgressBar);
        if (repeatTimer != -1)
            q->killTimer(repeatTimer);
        if (thresholdTimer != -1)
            q->killTimer(thresholdTimer);
        repeatTimer = -1;
        thresholdTimer = -1;
    }

    bool enabled(bool up) const
    {
        Q_Q(const GridProgressBar);
        return q->spin_stepEnabled().testFlag(up ? QAbstractSpinBox::StepUpEnabled
                                                 : QAbstractSpinBox::StepDownEnabled);
    }
};

GridProgressBar::GridProgressBar(QWidget *parent)
    : QProgressBar(parent)
    , zvl_d_GridProgressBar(new GridProgressBarPrivate)
{
    Q_D(GridProgressBar);
    // Set before anything else, since the private class reaches the widget's timers and step state
    // through it.
    d->q_ptr = this;
    // Moves without a pressed button are needed to light the hovered spin button.
    setMouseTracking(true);
    QStyleOptionSpinBox option;
    spin_initStyleOption(&option);
    d->repeatInterval = style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, &option, this);
    d->thresholdInterval = style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, &option, this);
}

GridProgressBar::~GridProgressBar()
{
    Q_D(GridProgressBar);
    d->killTimers();
}

GridProgressBar::EditFieldKind GridProgressBar::editFieldKind() const
{
    Q_D(const GridProgressBar);
    return d->editFieldKind;
}

void GridProgressBar::setEditFieldKind(EditFieldKind kind)
{
    Q_D(GridProgressBar);
    d->editFieldKind = kind;
}

double GridProgressBar::singleStep() const
{
    Q_D(const GridProgressBar);
    return d->singleStep;
}

void GridProgressBar::setSingleStep(double step)
{
    Q_D(GridProgressBar);
    d->singleStep = step;
}

bool GridProgressBar::wrapping() const
{
    Q_D(const GridProgressBar);
    return d->wrapping;
}

void GridProgressBar::setWrapping(bool wrapping)
{
    Q_D(GridProgressBar);
    d->wrapping = wrapping;
}

GridProgressBar::Button GridProgressBar::buttonState() const
{
    Q_D(const GridProgressBar);
    return d->buttonState;
}

int GridProgressBar::bound(int value) const
{
    const int low = minimum();
    const int high = maximum();
    // Without wrapping the value is held at the nearer limit. With it, both limits count as
    // inside, and only values beyond them are folded back.
    if (!wrapping())
        return qBound(low, value, high);
    if (value >= low && value <= high)
        return value;
    // An empty range would make the remainder below a division by zero.
    if (high == low)
        return low;
    // 64 bits: the distance between two ints need not fit in one.
    const qint64 span = qint64(high) - low;
    // For 0 to 100, 105 gives 105 % 100 = 5. For -5 the remainder keeps its sign, so -5 becomes 95
    // by adding the span once.
    qint64 result = low + (qint64(value) - low) % span;
    if (result < low)
        result += span;
    return int(result);
}

QVariant GridProgressBar::bound(const QVariant &value, const QVariant &old, int steps) const
{
    const double low = minimum();
    const double high = maximum();
    double v = value.toDouble();
    // With no step or no old value there is no direction to judge, so a value beyond one limit
    // goes to the other when wrapping and to the nearer one when not.
    if (!wrapping() || steps == 0 || old.isNull()) {
        if (v < low)
            v = wrapping() ? high : low;
        if (v > high)
            v = wrapping() ? low : high;
        return QVariant(v);
    }
    // A wrapping step stops at a limit before going round. For 0 to 100, ten steps up from 95 give
    // 105, and as 95 is not the maximum the result is 100; one more step from 100 gives 101 and
    // wraps to 0. Downwards, 5 less 10 stops at 0, and one step below 0 gives 100.
    const double o = old.toDouble();
    const bool wasMin = o == low;
    const bool wasMax = o == high;
    // The value moved against the sign of the steps, which cannot come from stepBy() while the
    // step size is positive.
    const bool wrapped = (v > o && steps < 0) || (v < o && steps > 0);
    if (v > high)
        v = ((wasMax && !wrapped && steps > 0) || (steps < 0 && !wasMin && wrapped)) ? low : high;
    else if (wrapped && v < low)
        v = ((wasMax && steps > 0) || (!wasMin && steps < 0)) ? low : high;
    else if (v < low)
        v = (!wasMin && !wasMax) ? low : high;
    return QVariant(v);
}

void GridProgressBar::stepBy(int steps)
{
    const QVariant stepped(double(value()) + steps * singleStep());
    // Bounded first, because QProgressBar::setValue() ignores a value outside the range: ten steps
    // up from 95 of 100 would otherwise leave the bar at 95.
    const double result = bound(stepped, QVariant(value()), steps).toDouble();
    // The bar holds whole numbers, so a fractional step is rounded each time: a step of 2.5 from
    // 10 gives 13.
    setValue(int(std::lround(result)));
}

QAbstractSpinBox::StepEnabled GridProgressBar::spin_stepEnabled() const
{
    QAbstractSpinBox::StepEnabled enabled = QAbstractSpinBox::StepNone;
    // Reporting no step at all is what keeps keys, wheel and timers from changing a bar that only
    // shows its value.
    if (editFieldKind() == emNone)
        return enabled;
    if (value() < maximum())
        enabled |= QAbstractSpinBox::StepUpEnabled;
    if (value() > minimum())
        enabled |= QAbstractSpinBox::StepDownEnabled;
    return enabled;
}

int GridProgressBar::notchSize() const
{
    Q_D(const GridProgressBar);
    const int radius = height() / 2;
    // Arc length in pixels, reduced to that of a page and then of a single step. At height 40,
    // range 0 to 100, steps 1 and 10 and no wrapping: 52 for the arc, 5 for a page, 0 for a step,
    // which is raised to 1.
    int length = int(radius * (wrapping() ? 6 : 5) * M_PI / 6);
    const double range = double(maximum()) - minimum();
    if (maximum() > minimum() + d->pageStep)
        length = int(0.5 + length * d->pageStep / range);
    if (d->pageStep != 0)
        length = int(length * d->singleStep / d->pageStep);
    if (length < 1)
        length = 1;
    // As many single steps as come nearest to the wanted gap, at least one. With 1 pixel a step,
    // int(0.5 + 3.7) gives 4 steps between notches.
    int notches = int(0.5 + d->notchTarget / length);
    if (notches < 1)
        notches = 1;
    return int(d->singleStep * notches);
}

// --- spin buttons -------------------------------------------------------

void GridProgressBar::spin_initStyleOption(QStyleOptionSpinBox *option) const
{
    Q_D(const GridProgressBar);
    option->initFrom(this);
    option->subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    option->activeSubControls = QStyle::SC_None;
    option->buttonSymbols = d->buttonSymbols;
    if (d->buttonSymbols != QAbstractSpinBox::NoButtons) {
        option->subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        if (d->buttonState & Up)
            option->activeSubControls = QStyle::SC_SpinBoxUp;
        else if (d->buttonState & Down)
            option->activeSubControls = QStyle::SC_SpinBoxDown;
    }
    // A pressed button takes precedence; the hovered part is lit only while none is held.
    if (d->buttonState & (Up | Down))
        option->state |= QStyle::State_Sunken;
    else
        option->activeSubControls = d->hoverControl;
    // Styles that do not grey out buttons at the limits get both as enabled. This affects the
    // drawing only, as input asks spin_stepEnabled() itself.
    option->stepEnabled = style()->styleHint(QStyle::SH_SpinControls_DisableOnBounds, nullptr, this)
        ? spin_stepEnabled()
        : (QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled);
    option->frame = false;
}

QStyle::SubControl GridProgressBar::newSpinBoxHoverControl(const QPoint &pos)
{
    Q_D(GridProgressBar);
    QStyleOptionSpinBox option;
    spin_initStyleOption(&option);
    // The option as painted may leave out the buttons; the hit test looks at all parts.
    option.subControls = QStyle::SC_All;
    d->hoverControl = style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, pos, this);
    d->hoverRect = style()->subControlRect(QStyle::CC_SpinBox, &option, d->hoverControl, this);
    return d->hoverControl;
}

bool GridProgressBar::updateSpiBoxHoverControl(const QPoint &pos)
{
    Q_D(GridProgressBar);
    // Kept before the new hit test, which overwrites both members. On a change the old and new
    // rectangles are repainted, so one button goes dark as the other lights up.
    const QRect oldRect = d->hoverRect;
    const QStyle::SubControl oldControl = d->hoverControl;
    if (newSpinBoxHoverControl(pos) == oldControl)
        return false;
    update(oldRect);
    update(d->hoverRect);
    return true;
}

void GridProgressBar::spin_reset()
{
    Q_D(GridProgressBar);
    d->buttonState = None;
    d->killTimers();
    // The next hold starts at the full interval again.
    d->acceleration = 0;
    update();
}

void GridProgressBar::spin_updateState(bool up, bool fromKeyboard)
{
    Q_D(GridProgressBar);
    // The same direction is already held. Going on would restart the threshold and step again with
    // each mouse move over the button.
    if ((up && (d->buttonState & Up)) || (!up && (d->buttonState & Down)))
        return;
    // Ends a hold in the other direction, so its timers cannot run on beside the new ones.
    spin_reset();
    if (!d->enabled(up))
        return;
    d->thresholdTimer = startTimer(d->thresholdInterval);
    // Set before the step, so that a slot on valueChanged already finds the button pressed.
    d->buttonState = Button(up ? Up : Down) | Button(fromKeyboard ? Keyboard : Mouse);
    stepBy(up ? 1 : -1);
}

void GridProgressBar::timerEvent(QTimerEvent *event)
{
    Q_D(GridProgressBar);
    const int id = event->timerId();
    // The wait is over: the one-shot threshold timer is replaced by the repeat timer, and this
    // event goes on to step below as the first repeat.
    if (id == d->thresholdTimer) {
        killTimer(d->thresholdTimer);
        d->thresholdTimer = -1;
        d->effectiveRepeatRate = (d->buttonState & Keyboard)
            ? int(QGuiApplication::styleHints()->keyboardAutoRepeatRateF())
            : d->repeatInterval;
        // A zero interval would step with every pass of the event loop.
        d->effectiveRepeatRate = qMax(1, d->effectiveRepeatRate);
        d->repeatTimer = startTimer(d->effectiveRepeatRate);
    } else if (id == d->repeatTimer) {
        if (d->accelerate) {
            // Each repeat shortens the next interval by a twentieth of the starting one: 100 ms is
            // followed by 95, then 90. Below 10 ms the timer is no longer replaced and keeps its
            // last interval.
            d->acceleration += int(0.05 * d->effectiveRepeatRate);
            if (d->effectiveRepeatRate - d->acceleration >= 10) {
                killTimer(d->repeatTimer);
                d->repeatTimer = startTimer(d->effectiveRepeatRate - d->acceleration);
            }
        }
    } else {
        QProgressBar::timerEvent(event);
        return;
    }
    // At a limit the hold ends here, so no timer keeps running without effect.
    if (d->buttonState & Up) {
        if (d->enabled(true))
            stepBy(1);
        else
            spin_reset();
    } else if (d->buttonState & Down) {
        if (d->enabled(false))
            stepBy(-1);
        else
            spin_reset();
    }
}

// --- dial ---------------------------------------------------------------

QRect GridProgressBar::dialRect() const
{
    // A square as wide as the bar is high, at the trailing end. A bar of 100x20 has its dial at x
    // 80 to 99, and visualRect() moves it to the left in right-to-left layouts.
    return QStyle::visualRect(layoutDirection(), rect(), QRect(width() - height(), 0, height(), height()));
}

QRect GridProgressBar::progressRect() const
{
    // What the dial leaves, less one pixel between them: 100x20 gives a width of 79. A bar
    // narrower than it is high gets width 0, not a negative one.
    return QStyle::visualRect(layoutDirection(), rect(), QRect(0, 0, qMax(0, width() - height() - 1), height()));
}

void GridProgressBar::dial_initStyleOption(QStyleOptionSlider *option) const
{
    Q_D(const GridProgressBar);
    option->initFrom(this);
    option->minimum = minimum();
    option->maximum = maximum();
    option->sliderPosition = value();
    option->sliderValue = value();
    option->singleStep = int(d->singleStep);
    option->pageStep = int(d->pageStep);
    option->upsideDown = !invertedAppearance();
    option->notchTarget = d->notchTarget;
    option->dialWrapping = d->wrapping;
    option->subControls = QStyle::SubControls(QStyle::SC_All) & ~QStyle::SubControls(QStyle::SC_DialTickmarks);
    option->tickPosition = QSlider::TicksAbove;
    option->tickInterval = notchSize();
}

// Takes a point relative to the dial's top left corner. Angles run anticlockwise from three
// o'clock, so dy is turned to point up.
int GridProgressBar::dial_valueFromPoint(const QPoint &point) const
{
    const double centre = height() / 2.0;
    const double dy = centre - point.y();
    const double dx = point.x() - centre;
    double angle = (dx != 0 || dy != 0) ? std::atan2(dy, dx) : 0.0;
    // Moves the jump in the angle from nine o'clock to six o'clock, so that it falls with the
    // dial's ends and the values between them run without a break.
    if (angle < -M_PI / 2)
        angle += 2 * M_PI;
    qint64 distance = 0;
    qint64 lower = minimum();
    qint64 upper = maximum();
    // A range that starts below zero is shifted to start at 0 and shifted back after rounding,
    // because adding 0.5 and truncating rounds correctly only for positive numbers. -50 to 50 is
    // worked out as 0 to 100.
    if (minimum() < 0) {
        distance = -qint64(minimum());
        lower = 0;
        upper = maximum() + distance;
    }
    const double span = double(upper - lower);
    qint64 result = 0;
    // A wrapping dial uses the full circle from six o'clock; otherwise the scale covers 300
    // degrees and leaves a gap at the bottom. For 0 to 100, a point straight up is the angle pi/2,
    // half way in both cases, and gives 50. Points in the gap fall outside the range and are
    // bounded below.
    if (wrapping())
        result = qint64(lower + span * (M_PI * 3 / 2 - angle) / (2 * M_PI) + 0.5);
    else
        result = qint64(lower + span * (M_PI * 4 / 3 - angle) / (M_PI * 5 / 3) + 0.5);
    result -= distance;
    // Limited to the range of int before narrowing, then brought into the bar's own range.
    const int bounded = bound(int(qBound<qint64>(qint64(INT_MIN), result, qint64(INT_MAX))));
    return invertedAppearance() ? maximum() - bounded : bounded;
}

void GridProgressBar::setValueFromDial(const QPoint &pos)
{
    const QRect dial = dialRect();
    // Outside the square nothing changes, so a drag that leaves the dial keeps the last value.
    if (dial.contains(pos))
        setValue(dial_valueFromPoint(pos - dial.topLeft()));
}

// --- input --------------------------------------------------------------

void GridProgressBar::mousePressEvent(QMouseEvent *event)
{
    Q_D(GridProgressBar);
    // Only a left press with no other button held edits, and a range of one value leaves nothing
    // to choose. Ignored presses go on to the parent.
    if (maximum() == minimum() || event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    const QPoint pos = event->position().toPoint();
    switch (editFieldKind()) {
    case emSpinBox:
        // The hovered part is refreshed from the press position, since the checks below rely on
        // it.
        updateSpiBoxHoverControl(pos);
        if (d->buttonSymbols != QAbstractSpinBox::NoButtons) {
            if (d->hoverControl == QStyle::SC_SpinBoxUp && d->enabled(true)) {
                spin_updateState(true, false);
                return;
            }
            if (d->hoverControl == QStyle::SC_SpinBoxDown && d->enabled(false)) {
                spin_updateState(false, false);
                return;
            }
        }
        // Beside the buttons: the cell's press.
        event->ignore();
        break;
    case emDial:
        setValueFromDial(pos);
        break;
    case emNone:
        break;
    }
}

void GridProgressBar::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(GridProgressBar);
    const QPoint pos = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        // Mouse tracking keeps the hovered button lit; the move itself is
        // the parent's.
        if (editFieldKind() == emSpinBox)
            updateSpiBoxHoverControl(pos);
        event->ignore();
        return;
    }
    event->accept();
    switch (editFieldKind()) {
    case emSpinBox:
        updateSpiBoxHoverControl(pos);
        // Once repeating, dragging to the other button reverses the direction after a new
        // threshold. Leaving both buttons ends the hold, and as that clears the repeat timer,
        // moving back does not resume it.
        if (d->repeatTimer != -1 && d->buttonSymbols != QAbstractSpinBox::NoButtons) {
            if (d->hoverControl == QStyle::SC_SpinBoxUp)
                spin_updateState(true, false);
            else if (d->hoverControl == QStyle::SC_SpinBoxDown)
                spin_updateState(false, false);
            else
                spin_reset();
        }
        break;
    case emDial:
        setValueFromDial(pos);
        break;
    case emNone:
        break;
    }
}

void GridProgressBar::mouseReleaseEvent(QMouseEvent *event)
{
    Q_D(GridProgressBar);
    // A hold started from the keyboard goes on until its key is released.
    if (d->buttonState & Mouse)
        spin_reset();
    event->accept();
}

void GridProgressBar::keyPressEvent(QKeyEvent *event)
{
    Q_D(GridProgressBar);
    if (editFieldKind() == emNone) {
        QProgressBar::keyPressEvent(event);
        return;
    }
    int steps = 0;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Left to the parent, as the bar itself has nothing to cancel.
        event->ignore();
        return;
    case Qt::Key_Up:
        steps = 1;
        break;
    case Qt::Key_Down:
        steps = -1;
        break;
    case Qt::Key_PageUp:
        steps = 10;
        break;
    case Qt::Key_PageDown:
        steps = -10;
        break;
    default:
        QProgressBar::keyPressEvent(event);
        return;
    }
    event->accept();
    const bool up = steps > 0;
    const bool page = qAbs(steps) == 10;
    if (!d->enabled(up))
        return;
    if (style()->styleHint(QStyle::SH_SpinBox_AnimateButton, nullptr, this))
        d->buttonState = Button(up ? Up : Down) | Keyboard;
    // While the repeat timer runs it does the stepping, so the key events of a held key add
    // nothing.
    if (d->repeatTimer == -1)
        stepBy(steps);
    // A held arrow key passes to the timers at its first repeat. Page keys stay with the key
    // events, as the timers step by one and not by ten.
    if (event->isAutoRepeat() && !page && d->repeatTimer == -1 && d->thresholdTimer == -1)
        spin_updateState(up, true);
}

void GridProgressBar::keyReleaseEvent(QKeyEvent *event)
{
    Q_D(GridProgressBar);
    // A held key sends releases between its repeats; only the final one ends the hold.
    if (!event->isAutoRepeat() && (d->buttonState & Keyboard)) {
        spin_reset();
        return;
    }
    QProgressBar::keyReleaseEvent(event);
}

void GridProgressBar::wheelEvent(QWheelEvent *event)
{
    Q_D(GridProgressBar);
    // Only shown, the bar leaves the wheel to what it sits in.
    if (editFieldKind() == emNone) {
        event->ignore();
        return;
    }
    const QPoint angle = event->angleDelta();
    // The axis with the larger movement counts, so a sideways wheel steps too.
    const int delta = qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
    const bool up = delta > 0;
    const int steps = event->modifiers().testFlag(Qt::ControlModifier) ? 10 : 1;
    if (d->enabled(up))
        stepBy(up ? steps : -steps);
    // Accepted even at a limit, so that the grid does not start scrolling when the value can go no
    // further.
    event->accept();
}

void GridProgressBar::changeEvent(QEvent *event)
{
    Q_D(GridProgressBar);
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        // A disabled widget may not get the release that would end a hold.
        spin_reset();
    } else if (event->type() == QEvent::StyleChange) {
        // The intervals come from the style. Timers already running use the old ones, so the hold
        // is ended.
        d->repeatInterval = style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this);
        d->thresholdInterval = style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this);
        spin_reset();
    }
    QProgressBar::changeEvent(event);
}

// --- painting -----------------------------------------------------------

void GridProgressBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyle *style = this->style();
    QRect progress = rect();
    if (editFieldKind() == emSpinBox) {
        QStyleOptionSpinBox spin;
        spin_initStyleOption(&spin);
        style->drawComplexControl(QStyle::CC_SpinBox, &spin, &painter, this);
        progress = style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField, this);
    } else if (editFieldKind() == emDial) {
        QStyleOptionSlider dial;
        dial_initStyleOption(&dial);
        const QRect square = dialRect();
        // The dial is drawn at the origin and moved into place by the painter, so its coordinates
        // match those dial_valueFromPoint() works in. The translation is undone before the bar is
        // drawn.
        dial.rect = QRect(QPoint(0, 0), square.size());
        painter.save();
        painter.translate(square.topLeft());
        style->drawComplexControl(QStyle::CC_Dial, &dial, &painter, this);
        painter.restore();
        progress = progressRect();
    }

    QStyleOptionProgressBar option;
    initStyleOption(&option);
    option.rect = progress;
    QStyleOptionProgressBar part(option);
    part.rect = style->subElementRect(QStyle::SE_ProgressBarGroove, &option, this);
    style->drawControl(QStyle::CE_ProgressBarGroove, &part, &painter, this);

    const QRect contents = style->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
    // With focus the style draws its own contents.
    if (hasFocus()) {
        part.rect = contents;
        style->drawControl(QStyle::CE_ProgressBarContents, &part, &painter, this);
    } else {
        // One plain chunk: a cell shows no busy animation and no segments.
        const double low = minimum();
        const double range = double(maximum()) - low;
        // A bar that has been reset holds a value below its minimum; this counts as empty.
        double fraction = qMax(double(value()), low) - low;
        // A range of 1 needs no division and an empty one would divide by zero. For 0 to 100, a
        // value of 25 gives 0.25.
        if (range > 1)
            fraction /= range;
        fraction = qBound(0.0, fraction, 1.0);
        // An inverted bar in a right-to-left layout is reversed twice and so fills from the left
        // again.
        const bool reversed = invertedAppearance() != (layoutDirection() == Qt::RightToLeft);
        QRect chunk;
        if (orientation() == Qt::Horizontal) {
            chunk = QRect(contents.left(), contents.top(), qMax(0, int(contents.width() * fraction)),
                          contents.height());
            // Mirrors the chunk within the bar: over x 0 to 99, a chunk from 0 to 24 moves to 0 +
            // 99 - 24 = 75.
            if (reversed)
                chunk.moveLeft(progress.left() + progress.right() - chunk.right());
        } else {
            const int length = qMax(0, int(contents.height() * fraction));
            if (invertedAppearance())
                chunk = QRect(contents.left(), progress.top(), contents.width(), length);
            else
                chunk = QRect(contents.left(), progress.bottom() - length + 1, contents.width(), length);
        }
        // Leaves a one-pixel margin. A chunk up to two pixels wide or high is used up by it,
        // becomes invalid and is not drawn.
        chunk.adjust(1, 1, -1, -1);
        if (chunk.isValid()) {
            part.rect = chunk;
            style->drawPrimitive(QStyle::PE_IndicatorProgressChunk, &part, &painter, this);
        }
    }

    // Drawn last, so that the text stays on top of the chunk.
    if (isTextVisible()) {
        part.rect = style->subElementRect(QStyle::SE_ProgressBarLabel, &option, this);
        style->drawControl(QStyle::CE_ProgressBarLabel, &part, &painter, this);
    }
}
