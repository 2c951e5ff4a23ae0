// SPDX-License-Identifier: MIT
#ifndef CHARTDEMO_H
#define CHARTDEMO_H

class Chart;

// Fills chart with two scatter series of `points` points each (a seeded
// cloud, so every run draws the same picture), a title, a subtitle, the
// legend and, with labels, data labels showing one decimal.
void fillDemoChart(Chart *chart, int theme, int points, bool labels);

#endif
