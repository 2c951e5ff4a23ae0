// SPDX-License-Identifier: MIT
#include "ribbonsliderpane.h"
#include "ribbonsliderpane_p.h"

#include <commonstyle.h>
#include <commonstyle_p.h>

#include <QtGui/qpainter.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qstyleoption.h>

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
    , zvl_d_RibbonSliderPane(new RibbonSliderPanePrivate(this))
{
    zvl_d_RibbonSliderPane->m_slider = new RibbonSliderSlider(Qt::Horizontal, this);
    zvl_d_RibbonSliderPane->m_slider->setTickPosition(QSlider::NoTicks);
    zvl_d_RibbonSliderPane->m_layout = new QHBoxLayout(this);
    zvl_d_RibbonSliderPane->m_layout->setContentsMargins(0, 0, 0, 0);
    zvl_d_RibbonSliderPane->m_layout->setSpacing(4);
    zvl_d_RibbonSliderPane->m_layout->addWidget(zvl_d_RibbonSliderPane->m_slider);
    connect(zvl_d_RibbonSliderPane->m_slider, &QSlider::valueChanged, this, &RibbonSliderPane::valueChanged);
    connect(zvl_d_RibbonSliderPane->m_slider, &QSlider::sliderMoved, this, &RibbonSliderPane::sliderMoved);
}

RibbonSliderPane::~RibbonSliderPane()
{
}

void RibbonSliderPane::setRange(int min, int max)
{
    zvl_d_RibbonSliderPane->m_slider->setMinimum(min);
    zvl_d_RibbonSliderPane->m_slider->setMaximum(max);
}

void RibbonSliderPane::setScrollButtons(bool on)
{
    // A second pair would be left behind by the next switch-off, so a repeated
    // call keeps the present pair.
    const bool present = zvl_d_RibbonSliderPane->m_incrementButton != nullptr;
    if (on == present)
        return;
    if (on) {
        zvl_d_RibbonSliderPane->m_decrementButton = new RibbonSliderButton(this, QStyle::PE_IndicatorArrowDown);
        zvl_d_RibbonSliderPane->m_layout->insertWidget(0, zvl_d_RibbonSliderPane->m_decrementButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
        zvl_d_RibbonSliderPane->m_incrementButton = new RibbonSliderButton(this, QStyle::PE_IndicatorArrowUp);
        zvl_d_RibbonSliderPane->m_layout->addWidget(zvl_d_RibbonSliderPane->m_incrementButton, 0, Qt::AlignRight | Qt::AlignVCenter);
        connect(zvl_d_RibbonSliderPane->m_decrementButton, &QAbstractButton::pressed, this, &RibbonSliderPane::decrement);
        connect(zvl_d_RibbonSliderPane->m_incrementButton, &QAbstractButton::pressed, this, &RibbonSliderPane::increment);
        return;
    }
    delete zvl_d_RibbonSliderPane->m_decrementButton;
    zvl_d_RibbonSliderPane->m_decrementButton = nullptr;
    delete zvl_d_RibbonSliderPane->m_incrementButton;
    zvl_d_RibbonSliderPane->m_incrementButton = nullptr;
}

void RibbonSliderPane::setSliderPosition(int position)
{
    zvl_d_RibbonSliderPane->m_slider->setSliderPosition(position);
}

int RibbonSliderPane::sliderPosition() const
{
    return zvl_d_RibbonSliderPane->m_slider->sliderPosition();
}

void RibbonSliderPane::setSingleStep(int step)
{
    zvl_d_RibbonSliderPane->m_slider->setSingleStep(step);
}

int RibbonSliderPane::singleStep() const
{
    return zvl_d_RibbonSliderPane->m_slider->singleStep();
}

void RibbonSliderPane::setValue(int value)
{
    zvl_d_RibbonSliderPane->m_slider->setValue(value);
}

int RibbonSliderPane::value() const
{
    return zvl_d_RibbonSliderPane->m_slider->value();
}

// Steps that would leave the range are dropped, not clamped.
void RibbonSliderPane::increment()
{
    const int target = zvl_d_RibbonSliderPane->m_slider->sliderPosition() + zvl_d_RibbonSliderPane->m_slider->singleStep();
    if (target <= zvl_d_RibbonSliderPane->m_slider->maximum())
        zvl_d_RibbonSliderPane->m_slider->setSliderPosition(target);
}

void RibbonSliderPane::decrement()
{
    const int target = zvl_d_RibbonSliderPane->m_slider->sliderPosition() - zvl_d_RibbonSliderPane->m_slider->singleStep();
    if (target >= zvl_d_RibbonSliderPane->m_slider->minimum())
        zvl_d_RibbonSliderPane->m_slider->setSliderPosition(target);
}
