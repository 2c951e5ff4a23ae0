// SPDX-License-Identifier: MIT
#ifndef GRIDSHADESOURCE_P_H
#define GRIDSHADESOURCE_P_H

#include <zarvelgrid_global.h>

#include <QtCore/qrect.h>
#include <QtGui/qbrush.h>

// Where a shadowed path takes its shade from: the grids' theme manager,
// which lives above this folder and registers itself when the library loads.
using ZvlShadeGradientSource = QGradient (*)(const QRect &rect);
ZARVEL_GRID_EXPORT void zvl_setShadeGradientSource(ZvlShadeGradientSource source);

#endif // GRIDSHADESOURCE_P_H
