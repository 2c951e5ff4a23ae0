// SPDX-License-Identifier: MIT
#include "ribbonsliderpane.h"
#include "ribbonsliderpane_p.h"

#include <commonstyle.h>
#include <zarveldpi.h>

#include <QtGui/qpainter.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qstyleoption.h>

// Puts a slider in a row with an optional pair of step buttons and passes the slider's state and
// signals through the pane. The slider holds the range, step, position and value, and the pane
// keeps no copy of them, so the accessors simply forward to it. A button press runs increment() or
// decrement(), which moves the slider, and the slider's own signals then report the change. The
// buttons draw themselves through custom elements of the common style.
RibbonSliderSlider::RibbonSliderSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{ }

RibbonSliderButton::RibbonSliderButton(QWidget *parent, QStyle::PrimitiveElement element)
    : QPushButton(parent)
    , m_element(element)
{ }

// The style tells minus from plus by the option's direction: right to left
// for the decrement button.
void RibbonSliderButton::initButtonOption(QStyleOptionButton *option) const
{
    initStyleOption(option);
    option->direction = m_element == QStyle::PE_IndicatorArrowUp ? Qt::LeftToRight : Qt::RightToLeft;
}

// Offers the style a square of 12 scaled units and lets it decide the final size. The contents
// type lies outside Qt's own enumeration, hence the cast.
QSize RibbonSliderButton::sizeHint() const
{
    QStyleOptionButton option;
    initButtonOption(&option);
    const int side = zvl_DPIScaled(12, this);
    return style()->sizeFromContents(static_cast<QStyle::ContentsType>(CommonStyle::CT_RibbonSliderButton), &option,
                                     QSize(side, side), this);
}

void RibbonSliderButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyleOptionButton option;
    initButtonOption(&option);
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonSliderButton), &option, &painter,
                           this);
}

RibbonSliderPanePrivate::RibbonSliderPanePrivate(RibbonSliderPane *pane)
    : m_pane(pane)
{ }

RibbonSliderPane::RibbonSliderPane(QWidget *parent)
    : QWidget(parent)
    , zvl_d_RibbonSliderPane(new RibbonSliderPanePrivate(this))
{
    Q_D(RibbonSliderPane);
    // The other methods use the slider without a null check, so it has to exist from construction
    // on.
    d->m_slider = new RibbonSliderSlider(Qt::Horizontal, this);
    d->m_slider->setTickPosition(QSlider::NoTicks);
    d->m_layout = new QHBoxLayout(this);
    d->m_layout->setContentsMargins(0, 0, 0, 0);
    d->m_layout->setSpacing(4);
    d->m_layout->addWidget(d->m_slider);
    connect(d->m_slider, &QSlider::valueChanged, this, &RibbonSliderPane::valueChanged);
    connect(d->m_slider, &QSlider::sliderMoved, this, &RibbonSliderPane::sliderMoved);
}

RibbonSliderPane::~RibbonSliderPane()
{
}

void RibbonSliderPane::setRange(int min, int max)
{
    Q_D(RibbonSliderPane);
    // Setting the minimum first may lift the old maximum: going from 0..100 to 200..500 passes
    // through 200..200. If min exceeds max, the second call pulls the minimum down, so (10, 5)
    // ends as 5..5.
    d->m_slider->setMinimum(min);
    d->m_slider->setMaximum(max);
}

void RibbonSliderPane::setScrollButtons(bool on)
{
    Q_D(RibbonSliderPane);
    // A second pair would be left behind by the next switch-off, so a repeated
    // call keeps the present pair.
    const bool present = d->m_incrementButton != nullptr;
    if (on == present)
        return;
    if (on) {
        d->m_decrementButton = new RibbonSliderButton(this, QStyle::PE_IndicatorArrowDown);
        // Index 0 puts the minus button before the slider, while the plus button is appended after
        // it.
        d->m_layout->insertWidget(0, d->m_decrementButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
        d->m_incrementButton = new RibbonSliderButton(this, QStyle::PE_IndicatorArrowUp);
        d->m_layout->addWidget(d->m_incrementButton, 0, Qt::AlignRight | Qt::AlignVCenter);
        // Connected to pressed rather than clicked, so the step happens as the button goes down,
        // not on release.
        connect(d->m_decrementButton, &QAbstractButton::pressed, this, &RibbonSliderPane::decrement);
        connect(d->m_incrementButton, &QAbstractButton::pressed, this, &RibbonSliderPane::increment);
        return;
    }
    // Deleting a button also takes it out of the layout and drops its connection. Both pointers
    // must return to null, because the increment pointer tells the next call whether a pair is
    // present.
    delete d->m_decrementButton;
    d->m_decrementButton = nullptr;
    delete d->m_incrementButton;
    d->m_incrementButton = nullptr;
}

void RibbonSliderPane::setSliderPosition(int position)
{
    Q_D(RibbonSliderPane);
    // While the slider tracks, which is QSlider's default, moving the position also changes the
    // value and so emits valueChanged.
    d->m_slider->setSliderPosition(position);
}

int RibbonSliderPane::sliderPosition() const
{
    Q_D(const RibbonSliderPane);
    return d->m_slider->sliderPosition();
}

void RibbonSliderPane::setSingleStep(int step)
{
    Q_D(RibbonSliderPane);
    d->m_slider->setSingleStep(step);
}

int RibbonSliderPane::singleStep() const
{
    Q_D(const RibbonSliderPane);
    return d->m_slider->singleStep();
}

void RibbonSliderPane::setValue(int value)
{
    Q_D(RibbonSliderPane);
    d->m_slider->setValue(value);
}

int RibbonSliderPane::value() const
{
    Q_D(const RibbonSliderPane);
    return d->m_slider->value();
}

// Steps that would leave the range are dropped, not clamped.
void RibbonSliderPane::increment()
{
    Q_D(RibbonSliderPane);
    // With a maximum of 100 and a step of 10, position 90 moves to 100, but position 95 would give
    // 105 and stays at 95.
    const int target = d->m_slider->sliderPosition() + d->m_slider->singleStep();
    if (target <= d->m_slider->maximum())
        d->m_slider->setSliderPosition(target);
}

void RibbonSliderPane::decrement()
{
    Q_D(RibbonSliderPane);
    // With a minimum of 0 and a step of 10, position 5 would give -5 and therefore stays at 5.
    const int target = d->m_slider->sliderPosition() - d->m_slider->singleStep();
    if (target >= d->m_slider->minimum())
        d->m_slider->setSliderPosition(target);
}
