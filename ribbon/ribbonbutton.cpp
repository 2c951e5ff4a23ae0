// SPDX-License-Identifier: MIT
#include "ribbonbutton.h"

// A tool button in auto-raise mode, flat until the mouse enters.
RibbonButton::RibbonButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
}

RibbonButton::~RibbonButton() = default;
