// SPDX-License-Identifier: MIT
#ifndef TITLEBARLAYOUT_P_H
#define TITLEBARLAYOUT_P_H

#include <zarvelbase_global.h>

#include <QtGui/qbrush.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace ZvlPrivate
{
// Whether a top-level window shows the suite's frameless title bar. The title
// bar lives in a layer above the style, so it tells the style how to ask when
// its first instance is made; until then no window has one.
using TitleBarVisibilityQuery = bool (*)(const QWidget *window);
void setTitleBarVisibilityQuery(TitleBarVisibilityQuery query);
bool hasVisibleTitleBar(const QWidget *window);

// Whether the title bar shows a sub-control, from its flags and state.
ZARVEL_BASE_AUTOTEST_EXPORT bool isTitleBarButtonVisible(const QStyleOptionTitleBar *option, QStyle::SubControl sc);

// Geometry of the frameless title bar: fw the frame width, th the title
// height, smallIconSize the style's small icon size.
ZARVEL_BASE_AUTOTEST_EXPORT QRect titleBarSubControlRect(const QStyleOptionTitleBar *option, QStyle::SubControl sc,
                                                         int fw, int th, int smallIconSize);

// Grey backgrounds of the title bar of an active and an inactive window; the
// caller sets the start and final stop.
ZARVEL_BASE_AUTOTEST_EXPORT QLinearGradient zvl_titleBarGradientActive();
ZARVEL_BASE_AUTOTEST_EXPORT QLinearGradient zvl_titleBarGradientInactive();
} // namespace ZvlPrivate

#endif // TITLEBARLAYOUT_P_H
