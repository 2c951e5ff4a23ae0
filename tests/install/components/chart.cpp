// SPDX-License-Identifier: MIT
// The chart library alone.
#include <ZarvelChart/chart.h>

#include <QtCore/QString>

#include <cstdio>

int main()
{
    const QString version(getChartVersion());
    std::printf("chart: %s\n", qPrintable(version));
    return version.isEmpty() ? 1 : 0;
}
