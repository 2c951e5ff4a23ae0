// SPDX-License-Identifier: MIT
#ifndef RIBBONBUTTON_H
#define RIBBONBUTTON_H

#include <zarvelribbon_global.h>

#include <QtWidgets/qtoolbutton.h>

// The ribbon-drawn tool button of controls, the tab row and the overflow button.
class ZARVEL_RIBBON_EXPORT RibbonButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonButton(QWidget *parent = nullptr);
    ~RibbonButton() override;

private:
    Q_DISABLE_COPY_MOVE(RibbonButton)
};

#endif // RIBBONBUTTON_H
