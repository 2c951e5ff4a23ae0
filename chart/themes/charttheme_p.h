// SPDX-License-Identifier: MIT
#ifndef CHARTTHEME_P_H
#define CHARTTHEME_P_H

#include "charttheme.h"

// Themes sit below the chart that uses them: the chart registers how an
// object inside it finds the chart's theme.
void zvl_setChartThemeLookup(ChartTheme *(*lookup)(const QObject *));

#endif // CHARTTHEME_P_H
