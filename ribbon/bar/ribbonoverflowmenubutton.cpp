// SPDX-License-Identifier: MIT
#include "ribbonoverflowmenubutton_p.h"

// A ribbon button that adds no behaviour of its own to RibbonButton.
RibbonOverflowMenuButton::RibbonOverflowMenuButton(QWidget *parent)
    : RibbonButton(parent)
{ }

RibbonOverflowMenuButton::~RibbonOverflowMenuButton() = default;
