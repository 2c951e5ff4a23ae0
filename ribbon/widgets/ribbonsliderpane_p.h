// SPDX-License-Identifier: MIT
#ifndef RIBBONSLIDERPANE_P_H
#define RIBBONSLIDERPANE_P_H

#include "ribbonsliderpane.h"

#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qstyle.h>

class QHBoxLayout;

// The pane's slider; styles recognise it by its class name.
class ZARVEL_RIBBON_EXPORT RibbonSliderSlider : public QSlider
{
    Q_OBJECT
public:
    explicit RibbonSliderSlider(Qt::Orientation orientation, QWidget *parent = nullptr);
};

// A minus (PE_IndicatorArrowDown) or plus (PE_IndicatorArrowUp) button of the
// pane, drawn by the style.
class ZARVEL_RIBBON_EXPORT RibbonSliderButton : public QPushButton
{
    Q_OBJECT
public:
    RibbonSliderButton(QWidget *parent, QStyle::PrimitiveElement element);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initButtonOption(QStyleOptionButton *option) const;
    QStyle::PrimitiveElement m_element;
};

class ZARVEL_RIBBON_EXPORT RibbonSliderPanePrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonSliderPanePrivate(RibbonSliderPane *pane);
    static RibbonSliderPanePrivate *get(RibbonSliderPane *pane) { return pane->d_func(); }

    RibbonSliderPane *m_pane = nullptr;
    RibbonSliderSlider *m_slider = nullptr;
    RibbonSliderButton *m_incrementButton = nullptr;
    RibbonSliderButton *m_decrementButton = nullptr;
    QHBoxLayout *m_layout = nullptr;
};

#endif // RIBBONSLIDERPANE_P_H
