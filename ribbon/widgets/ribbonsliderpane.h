// SPDX-License-Identifier: MIT
#ifndef RIBBONSLIDERPANE_H
#define RIBBONSLIDERPANE_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtWidgets/qwidget.h>

class RibbonSliderPanePrivate;

// A small horizontal slider with optional minus and plus buttons that step it,
// the kind used for a zoom control.
class ZARVEL_RIBBON_EXPORT RibbonSliderPane : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int sliderPosition READ sliderPosition WRITE setSliderPosition NOTIFY sliderMoved)
public:
    explicit RibbonSliderPane(QWidget *parent = nullptr);
    ~RibbonSliderPane() override;

    void setRange(int min, int max);
    void setScrollButtons(bool on);

    void setSliderPosition(int position);
    int sliderPosition() const;
    void setSingleStep(int step);
    int singleStep() const;
    int value() const;

public Q_SLOTS:
    void setValue(int value);

Q_SIGNALS:
    void valueChanged(int value);
    void sliderMoved(int position);

protected Q_SLOTS:
    void increment();
    void decrement();

private:
    ZVL_DECLARE_PRIVATE(RibbonSliderPane)
    Q_DISABLE_COPY_MOVE(RibbonSliderPane)
};

#endif // RIBBONSLIDERPANE_H
