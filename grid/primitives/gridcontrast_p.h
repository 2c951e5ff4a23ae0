// SPDX-License-Identifier: MIT
#ifndef GRIDCONTRAST_P_H
#define GRIDCONTRAST_P_H

#include <QtGui/qcolor.h>

#include <algorithm>
#include <cmath>

// Contrast as the accessibility guidelines measure it (1 to 21): the ratio
// of two colours' relative luminances.
inline double zvl_contrast_ratio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &color) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        const QColor rgb = color.toRgb();
        return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

#endif // GRIDCONTRAST_P_H
