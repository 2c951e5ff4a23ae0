// SPDX-License-Identifier: MIT
#include "ribbonsliderpane.h"
#include "ribbonsliderpane_p.h"

#include <commonstyle.h>
#include <commonstyle_p.h>

#include <QtGui/qpainter.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qstyleoption.h>

// Builds a horizontal slider with an optional pair of step buttons around it. The pane holds no
// value of its own: its setters and getters go to the inner slider, whose valueChanged and
// sliderMoved signals it sends on as its own. A button press runs increment or decrement, which
// move the slider position by one single step, and the slider then reports the change by the same
// path.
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

QSize RibbonSliderButton::sizeHint() const
{
    QStyleOptionButton option;
    initButtonOption(&option);
    // Both buttons give the style a square with a side of 12, scaled for the widget's DPI, to work
    // out the final size.
    const int side = CommonStylePrivate::dpiScaled(12, this);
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
    , d_ptr(new RibbonSliderPanePrivate(this))
{
    d_ptr->m_slider = new RibbonSliderSlider(Qt::Horizontal, this);
    d_ptr->m_slider->setTickPosition(QSlider::NoTicks);
    d_ptr->m_layout = new QHBoxLayout(this);
    d_ptr->m_layout->setContentsMargins(0, 0, 0, 0);
    d_ptr->m_layout->setSpacing(4);
    d_ptr->m_layout->addWidget(d_ptr->m_slider);
    connect(d_ptr->m_slider, &QSlider::valueChanged, this, &RibbonSliderPane::valueChanged);
    connect(d_ptr->m_slider, &QSlider::sliderMoved, this, &RibbonSliderPane::sliderMoved);
}

RibbonSliderPane::~RibbonSliderPane()
{
    // Only the private object needs a delete; the slider, the layout and the buttons are children
    // of the pane.
    delete d_ptr;
}

void RibbonSliderPane::setRange(int min, int max)
{
    // Qt keeps the range valid after each of the two calls and moves the value along. From 0..99
    // with value 50, setRange(200, 300) passes through 200..200, so the value becomes 200, and
    // ends at 200..300.
    d_ptr->m_slider->setMinimum(min);
    d_ptr->m_slider->setMaximum(max);
}

void RibbonSliderPane::setScrollButtons(bool on)
{
    // A second pair would be left behind by the next switch-off, so a repeated
    // call keeps the present pair.
    const bool present = d_ptr->m_incrementButton != nullptr;
    if (on == present)
        return;
    if (on) {
        d_ptr->m_decrementButton = new RibbonSliderButton(this, QStyle::PE_IndicatorArrowDown);
        // Index 0 puts this button before the slider, while addWidget puts the other one after it.
        d_ptr->m_layout->insertWidget(0, d_ptr->m_decrementButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
        d_ptr->m_incrementButton = new RibbonSliderButton(this, QStyle::PE_IndicatorArrowUp);
        d_ptr->m_layout->addWidget(d_ptr->m_incrementButton, 0, Qt::AlignRight | Qt::AlignVCenter);
        // The signal is pressed, not clicked, so the slider moves as soon as the button goes down.
        connect(d_ptr->m_decrementButton, &QAbstractButton::pressed, this, &RibbonSliderPane::decrement);
        connect(d_ptr->m_incrementButton, &QAbstractButton::pressed, this, &RibbonSliderPane::increment);
        return;
    }
    delete d_ptr->m_decrementButton;
    // Both pointers must be cleared: the test at the top reads m_incrementButton to learn whether
    // a pair is present.
    d_ptr->m_decrementButton = nullptr;
    delete d_ptr->m_incrementButton;
    d_ptr->m_incrementButton = nullptr;
}

void RibbonSliderPane::setSliderPosition(int position)
{
    d_ptr->m_slider->setSliderPosition(position);
}

int RibbonSliderPane::sliderPosition() const
{
    return d_ptr->m_slider->sliderPosition();
}

void RibbonSliderPane::setSingleStep(int step)
{
    d_ptr->m_slider->setSingleStep(step);
}

int RibbonSliderPane::singleStep() const
{
    return d_ptr->m_slider->singleStep();
}

void RibbonSliderPane::setValue(int value)
{
    d_ptr->m_slider->setValue(value);
}

int RibbonSliderPane::value() const
{
    return d_ptr->m_slider->value();
}

// Steps that would leave the range are dropped, not clamped.
void RibbonSliderPane::increment()
{
    // With a maximum of 100, a step of 10 and a position of 95, the target is 105 and the slider
    // stays at 95.
    const int target = d_ptr->m_slider->sliderPosition() + d_ptr->m_slider->singleStep();
    if (target <= d_ptr->m_slider->maximum())
        d_ptr->m_slider->setSliderPosition(target);
}

void RibbonSliderPane::decrement()
{
    const int target = d_ptr->m_slider->sliderPosition() - d_ptr->m_slider->singleStep();
    if (target >= d_ptr->m_slider->minimum())
        d_ptr->m_slider->setSliderPosition(target);
}
