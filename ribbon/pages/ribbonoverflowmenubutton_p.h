// SPDX-License-Identifier: MIT
#ifndef RIBBONOVERFLOWMENUBUTTON_P_H
#define RIBBONOVERFLOWMENUBUTTON_P_H

#include "ribbonbutton.h"

// The bar's button that opens the current page's overflow menu.
class ZARVEL_RIBBON_EXPORT RibbonOverflowMenuButton : public RibbonButton
{
public:
    explicit RibbonOverflowMenuButton(QWidget *parent = nullptr);
    ~RibbonOverflowMenuButton() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonOverflowMenuButton)
};

#endif // RIBBONOVERFLOWMENUBUTTON_P_H
