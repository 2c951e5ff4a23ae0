// SPDX-License-Identifier: MIT
#include "navigationglobal.h"

#include <ZarvelBase/customlayout.h>

#include <QtGui/qpainter.h>
#include <QtGui/qpen.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qwidget.h>

// Supplies the library's shared sizes, the geometry helpers for bars and menus, and the highlight
// painting of items. The helpers keep no state: each result comes from the arguments and the
// geometries of the moment, so it has to be asked for again after a layout change. Rectangles
// follow QRect's inclusive edges, where right() is left() + width() - 1, which is why ones are
// added and subtracted throughout.
const char *getNavigationUIVersion()
{
    return "5.0.1";
}

// A namespace-scope const has internal linkage by default; the extern declarations in the included
// header are what make these constants visible to other files.
const int ZvlNavigationBarHeight = 50;
const int ZvlNavigationButtonIndent = 10;
const int ZvlNavigationButtonMinSize = 16;
const int ZvlNavigationSystemSplitterThickness = 2;
const int ZvlNavigationSplitButtonSeparatorThickness = 3;
const int ZvlNavigationSplitButtonSize = 26;
const int ZvlNavigationMenuItemIndent = 20;
const int ZvlNavigationMenuPageIndent = 25;
const int ZvlNavigationTileMenuItemWidth = 180;
const int ZvlNavigationTileMenuItemHeight = 70;
const int ZvlMainMenuItemMenuEffectIndent = 8;
const int ZvlNavigationBackstageMenuItemIconSize = 40;
const int ZvlNavigationBackstageMenuItemIndent = 5;
const int ZvlNavigationBackstageMenuGroupTitleIndent = 13;
const int ZvlNavigationHelpPanelContentIndent = 25;
const QSize ZvlNavigationViewButtonSize(48, 48);

QRect zvl_align_menu_rect(Zarvel::LayoutArea area, const QRect &rect, const QSize &size)
{
    QRect result = rect;
    switch (area) {
    case Zarvel::LeftArea:
        // A bar from x 0 to 49 and a size 200 wide give 50 to 249: exactly 200 pixels, touching
        // the bar without covering it.
        result.setLeft(rect.right() + 1);
        result.setRight(rect.right() + size.width());
        break;
    case Zarvel::RightArea:
        // Mirrors the case above: a bar starting at x 750 and a width of 200 give 550 to 749.
        result.setLeft(rect.left() - size.width());
        result.setRight(rect.left() - 1);
        break;
    case Zarvel::BottomArea:
        result.setTop(rect.top() - size.height());
        result.setBottom(rect.top() - 1);
        break;
    // The top area and any other value open downwards.
    default:
        result.setTop(rect.bottom() + 1);
        result.setBottom(rect.bottom() + size.height());
        break;
    }
    return result;
}

int zvl_get_orientration_length(Qt::Orientation orientation, const QSize &size)
{
    return orientation == Qt::Horizontal ? size.width() : size.height();
}

Zarvel::LayoutArea zvl_get_bar_window_area(QWidget *window)
{
    // qobject_cast passes null through, so a window with no layout and one with another kind of
    // layout end up alike.
    const auto *layout = window != nullptr ? qobject_cast<CustomLayout *>(window->layout()) : nullptr;
    return layout != nullptr ? layout->customBarArea() : Zarvel::TopArea;
}

QRect zvl_calc_central_rect(QWidget *window)
{
    if (window == nullptr)
        return QRect();
    const QMargins margins = window->contentsMargins();
    // Both corners lie inside the rectangle: a window 800 wide without margins gives x 0 to 799.
    QRect rect(QPoint(margins.left(), margins.top()),
               QPoint(window->width() - 1 - margins.right(), window->height() - 1 - margins.bottom()));
    if (auto *mainWindow = qobject_cast<QMainWindow *>(window)) {
        // Only a status bar that exists counts: QMainWindow::statusBar()
        // would create one.
        if (QLayout *layout = mainWindow->layout()) {
            for (int i = 0; i < layout->count(); ++i) {
                QLayoutItem *item = layout->itemAt(i);
                if (auto *statusBar = item != nullptr ? qobject_cast<QStatusBar *>(item->widget()) : nullptr)
                    rect.setBottom(rect.bottom() - statusBar->height());
            }
        }
        // menuWidget() only reports what is there, whereas QMainWindow::menuBar() would create a
        // menu bar.
        if (QWidget *menu = mainWindow->menuWidget())
            rect.setTop(rect.top() + menu->height());
        return rect;
    }
    auto *layout = qobject_cast<CustomLayout *>(window->layout());
    if (layout == nullptr)
        return rect;
    if (QStatusBar *statusBar = layout->statusBar())
        rect.setBottom(rect.bottom() - statusBar->height());
    if (QWidget *menu = layout->menuBar())
        rect.setTop(rect.top() + menu->height());
    // Taken off last, from the one side the bar lies on, by the widget's actual size rather than
    // the height constant.
    if (QWidget *bar = layout->customBar()) {
        switch (layout->customBarArea()) {
        case Zarvel::RightArea:
            rect.setRight(rect.right() - bar->width());
            break;
        case Zarvel::BottomArea:
            rect.setBottom(rect.bottom() - bar->height());
            break;
        case Zarvel::LeftArea:
            rect.setLeft(rect.left() + bar->width());
            break;
        default:
            rect.setTop(rect.top() + bar->height());
            break;
        }
    }
    return rect;
}

void zvl_paint_item_background(QPainter *painter, const QRect &rect, bool highlighted, bool pressed)
{
    // With neither state set, the painter is left untouched; with both, pressed decides the
    // colour.
    if (!pressed && !highlighted)
        return;
    const QColor color = pressed ? QColor(Qt::darkGray) : QColor(Qt::gray);
    painter->setOpacity(0.3);
    painter->fillRect(rect, color);
    painter->setPen(QPen(color, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter->setOpacity(0.4);
    // A one-pixel outline is drawn one pixel past the rectangle's right and bottom, so it is
    // shrunk to stay inside.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    // Opacity goes back to 1.0, not to the caller's earlier value, and the pen stays changed:
    // callers set their own pen afterwards.
    painter->setOpacity(1.0);
}
