// SPDX-License-Identifier: MIT
#include "navigationmaterialwidget.h"

// Hands the parent to MaterialWidget with empty window flags, adding nothing else.
NavigationMaterialWidget::NavigationMaterialWidget(QWidget *parent) : MaterialWidget(parent, Qt::WindowFlags())
{
}

NavigationMaterialWidget::~NavigationMaterialWidget() = default;
