// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONGLOBAL_H
#define NAVIGATIONGLOBAL_H

#include <ZarvelNavigationDesignUI/zarvelnavigationdesignui_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qnamespace.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>

QT_BEGIN_NAMESPACE
class QPainter;
class QWidget;
QT_END_NAMESPACE

// The library's version text.
ZARVEL_NAVIGATION_EXPORT const char *getNavigationUIVersion();

// Sizes in logical pixels. Only the bar's thickness and the navigation view's
// sizes are scaled by the screen's DPI, where they are used.
ZARVEL_NAVIGATION_EXPORT extern const int ZvlNavigationBarHeight;
ZARVEL_NAVIGATION_EXPORT extern const int ZvlNavigationButtonIndent;
ZARVEL_NAVIGATION_EXPORT extern const int ZvlNavigationButtonMinSize;
ZARVEL_NAVIGATION_EXPORT extern const int ZvlNavigationSystemSplitterThickness;
ZARVEL_NAVIGATION_EXPORT extern const int ZvlNavigationSplitButtonSeparatorThickness;
ZARVEL_NAVIGATION_EXPORT extern const int ZvlNavigationSplitButtonSize;
ZARVEL_NAVIGATION_EXPORT extern const int ZvlNavigationMenuItemIndent;
ZARVEL_NAVIGATION_EXPORT extern const int ZvlNavigationMenuPageIndent;
ZARVEL_NAVIGATION_EXPORT extern const int ZvlNavigationTileMenuItemWidth;
ZARVEL_NAVIGATION_EXPORT extern const int ZvlNavigationTileMenuItemHeight;
ZARVEL_NAVIGATION_EXPORT extern const int ZvlMainMenuItemMenuEffectIndent;
ZARVEL_NAVIGATION_EXPORT extern const int ZvlNavigationBackstageMenuItemIconSize;
ZARVEL_NAVIGATION_EXPORT extern const int ZvlNavigationBackstageMenuItemIndent;
ZARVEL_NAVIGATION_EXPORT extern const int ZvlNavigationBackstageMenuGroupTitleIndent;
ZARVEL_NAVIGATION_EXPORT extern const int ZvlNavigationHelpPanelContentIndent;
ZARVEL_NAVIGATION_EXPORT extern const QSize ZvlNavigationViewButtonSize;

// Where a menu of `size` opens from a bar whose geometry is `rect`: beside the
// bar on the side away from the window edge, across the bar's whole length,
// as thick as `size` says.
ZARVEL_NAVIGATION_EXPORT QRect zvl_align_menu_rect(Zarvel::LayoutArea area, const QRect &rect, const QSize &size);
ZARVEL_NAVIGATION_EXPORT int zvl_get_orientration_length(Qt::Orientation orientation, const QSize &size);
// The side of `window` that its bar lies on; TopArea for a window without a
// bar layout.
ZARVEL_NAVIGATION_EXPORT Zarvel::LayoutArea zvl_get_bar_window_area(QWidget *window);
// The part of `window` its central widget takes, from the current geometries
// of the window's parts.
ZARVEL_NAVIGATION_EXPORT QRect zvl_calc_central_rect(QWidget *window);
ZARVEL_NAVIGATION_EXPORT void zvl_paint_item_background(QPainter *painter, const QRect &rect, bool highlighted,
                                                        bool pressed);

// The registration functions of the library's two resource trees (rcc's).
int qInitResources_ZvlNavigationBarResources();
int qCleanupResources_ZvlNavigationBarResources();
int qInitResources_ZvlNavigationTranslations();
int qCleanupResources_ZvlNavigationTranslations();

#endif // NAVIGATIONGLOBAL_H
