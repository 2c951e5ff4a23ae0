// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"

#include "styleclasses_p.h"
#include "styleoption.h"

#include <QtGui/qpainter.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qwidget.h>

#include <cmath>

// The navigation library's tab bar metrics and button places, and its back
// button.

namespace
{
// Answers style questions for navigation tab bars and tab close buttons, and paints the navigation
// back button. Each hook handles the cases it knows and otherwise returns an unset value, an empty
// rectangle, a null pixmap or false. The rectangle and painting code asks the proxy for metrics
// and pixmaps rather than calling the sibling hooks directly, so a style set on top can change the
// result.
bool isNavigationTabBar(const QWidget *widget)
{
    return ZvlStyleClass::inherits(widget, ZvlStyleClass::NavigationTabBar);
}
} // namespace

// A metric added here must also be listed in hookAnswersPixelMetric and, with its widget class, in
// hookPixelMetricClasses; otherwise this hook is not asked for it.
int CommonStylePrivate::navigationEdgePixelMetric(QStyle::PixelMetric pm, const QStyleOption *,
                                                  const QWidget *widget) const
{
    if (isNavigationTabBar(widget)) {
        switch (pm) {
        case QStyle::PM_TabBarTabHSpace: return dpiScaled(24, widget);
        case QStyle::PM_TabBarTabVSpace: return dpiScaled(10, widget);
        case QStyle::PM_TabBarTabShiftHorizontal:
        case QStyle::PM_TabBarTabShiftVertical: return 0;
        case QStyle::PM_TabBarIconSize: return dpiScaled(16, widget);
        default: break;
        }
    }
    // Tested apart from the tab bar because the widget here is the close button itself.
    if ((pm == QStyle::PM_TabCloseIndicatorWidth || pm == QStyle::PM_TabCloseIndicatorHeight)
        && ZvlStyleClass::inherits(widget, ZvlStyleClass::AbstractTabCloseButton))
        return dpiScaled(10, widget);
    return ZVL_UNSET_VALUE;
}

QRect CommonStylePrivate::navigationEdgeSubElementRect(QStyle::SubElement se, const QStyleOption *opt,
                                                       const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isNavigationTabBar(widget) || opt == nullptr)
        return QRect();
    const QStyle *proxy = q->proxy();
    switch (se) {
    case QStyle::SE_TabBarTabLeftButton:
    case QStyle::SE_TabBarTabRightButton: {
        // Qt's own QStyleOptionTab also has type SO_Tab, so the version check must pass before the
        // cast below.
        if (opt->type != QStyleOption::SO_Tab || opt->version <= 100)
            return QRect();
        const auto *tab = static_cast<const StyleOptionTab *>(opt);
        if (tab->shape != QTabBar::RoundedNorth)
            return QRect();
        int d = proxy->pixelMetric(QStyle::PM_TabBarTabHSpace, opt, widget);
        // A third of the horizontal tab space, but at least 4: a space of 24 gives 8, and 11 gives
        // 4 instead of 3.
        d = d < 12 ? 4 : d / 3;
        int h = tab->rect.height();
        if (!(tab->state & QStyle::State_Selected))
            h += proxy->pixelMetric(QStyle::PM_TabBarTabShiftVertical, opt, widget);
        const bool left = se == QStyle::SE_TabBarTabLeftButton;
        const QSize size = left ? tab->leftButtonSize : tab->rightButtonSize;
        // Rounds up, so an odd spare pixel goes above the button: height 31 with a 16 high button
        // gives 7.5, hence 8.
        const int y = int(std::ceil(float(h - size.height()) / 2.0f));
        // QRect::right() is the last pixel inside: for a tab from 0 to 99, d of 8 and a 16 wide
        // button, x is 75.
        const int x = left ? tab->rect.left() + d : tab->rect.right() - d - 1 - size.width() + 1;
        return QStyle::visualRect(tab->direction, tab->rect, QRect(QPoint(x, y), size));
    }
    case QStyle::SE_TabBarScrollLeftButton:
    case QStyle::SE_TabBarScrollRightButton: {
        const int width = proxy->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, opt, widget);
        // The right button stands just beyond the bar's end, out of sight.
        const int x = se == QStyle::SE_TabBarScrollLeftButton ? 0 : opt->rect.width();
        // Right-to-left layouts swap the ends: in a 200 wide bar at 0, a 16 wide left button moves
        // from 0 to 184, the right one from 200 to -16.
        return QStyle::visualRect(widget->layoutDirection(), opt->rect, QRect(x, 0, width, opt->rect.height()));
    }
    default: return QRect();
    }
}

bool CommonStylePrivate::drawNavigationBackButton(const QStyleOption *opt, QPainter *painter,
                                                  const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (opt == nullptr || painter == nullptr)
        return false;
    QStyleOption button(*opt);
    // Transparent, so the fill below paints nothing visible unless the mouse is over the button.
    button.palette.setColor(QPalette::Button, Qt::transparent);
    button.palette.setColor(QPalette::Highlight, opt->palette.color(QPalette::Highlight).darker(120));
    painter->fillRect(opt->rect,
                      (opt->state & QStyle::State_MouseOver) ? button.palette.highlight() : button.palette.button());
    // The inset follows the height alone: a 32 by 32 button gets 11 on each side, leaving 10 by 10
    // for the symbol.
    const int inset = int(opt->rect.height() / 2.81);
    button.rect = opt->rect.adjusted(inset, inset, -inset, -inset);
    QPixmap pixmap
        = q->proxy()->standardPixmap(QStyle::StandardPixmap(CommonStyle::SP_NavigationBackButton), &button, widget);
    // Back points against the reading direction.
    if (opt->direction == Qt::RightToLeft && !pixmap.isNull()) {
        const qreal ratio = pixmap.devicePixelRatio();
        pixmap = QPixmap::fromImage(pixmap.toImage().mirrored(true, false));
        // Set again after the trip through QImage, so the mirrored symbol keeps its logical size
        // on high-DPI screens.
        pixmap.setDevicePixelRatio(ratio);
    }
    q->proxy()->drawItemPixmap(painter, opt->rect, Qt::AlignCenter, pixmap);
    return true;
}

QPixmap CommonStylePrivate::navigationStandardPixmap(QStyle::StandardPixmap sp, const QStyleOption *opt,
                                                     const QWidget *widget) const
{
    // Compared as a number because the value is the style's own addition to Qt's StandardPixmap
    // enum.
    if (uint(sp) != CommonStyle::SP_NavigationBackButton)
        return QPixmap();
    return m_standardSymbolIcon.standardSymbolPixmap(sp, opt, widget);
}
