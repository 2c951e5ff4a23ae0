// SPDX-License-Identifier: MIT
#ifndef WINDOWTITLEBAR_PAINT_P_H
#define WINDOWTITLEBAR_PAINT_P_H

#include <zarvelbase_global.h>
#include <imagecopy_p.h>
#include <zarvel.h>

#include <QtCore/qmargins.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>
#include <QtGui/qicon.h>
#include <QtGui/qimage.h>
#include <QtGui/qpalette.h>
#include <QtGui/qpixmap.h>
#include <QtGui/qregion.h>
#include <QtWidgets/qstyle.h>

#include <functional>

QT_BEGIN_NAMESPACE
class QPainter;
class QStyleOptionTitleBar;
class QWidget;
QT_END_NAMESPACE

class StyleOptionWindowTitleBar;
class StyleOptionWindowFrame;

namespace ZvlPrivate
{
// Where a title bar places its hosted widget, the values of
// WindowTitleBar::WidgetAlign.
enum TitleBarWidgetAlign
{
    TitleBarWidgetAlignLeft = 0,
    TitleBarWidgetAlignRight = 1,
    TitleBarWidgetAlignClient = 2,
};

struct TitleBarWidgetPlacement
{
    QRect widgetRect;
    QRect captionRect;
};

// What a title bar knows of itself and its window when it describes them to
// the style; the caption is the window handle's title.
struct TitleBarOptionSource
{
    QWidget *window = nullptr;
    QPalette palette;
    QColor backgroundColor;
    QColor textColor;
    QIcon icon;
    QString caption;
    Qt::WindowFlags savedWindowFlags;
    // WindowTitleBar::SystemButtons bits.
    int systemButtons = 0x1;
    bool darkMode = false;
    bool extendViewIntoTitleBar = false;
    bool active = false;
    bool minimized = false;
    bool maximized = false;
    bool hasWindowHandle = true;
    QMarginsF frameMargins;
    QSizeF nonClientSize;
    double titleHeight = 0;
    double borderThickness = 0;
    QStyle::SubControl hoverSubControl = QStyle::SC_None;
    QStyle::SubControl pressedSubControl = QStyle::SC_None;
};

ZARVEL_BASE_AUTOTEST_EXPORT void initTitleBarOption(StyleOptionWindowTitleBar &option,
                                                    const TitleBarOptionSource &source);
ZARVEL_BASE_AUTOTEST_EXPORT void initFrameOption(StyleOptionWindowFrame &option, const TitleBarOptionSource &source);

// The non-client painting of one window: its title bar's state, and the
// widget hosted in the title bar (painted by its carrier) with the caption
// area left beside it.
struct NonClientPaintSource
{
    TitleBarOptionSource titleBar;
    std::function<void(QPainter *)> paintTitleBarWidget;
    QRect captionRect;
};

// Title bar and frame through the window's style, for Qt::NoSection (both),
// Qt::TitleBarArea (the title bar) or another section (the frame).
ZARVEL_BASE_AUTOTEST_EXPORT void paintNonClientArea(QPainter *painter, const NonClientPaintSource &source,
                                                    Qt::WindowFrameSection section);

// The caption beside a hosted widget in the title bar's text colour, else in
// the option palette's window text of the window's activity.
ZARVEL_BASE_AUTOTEST_EXPORT void paintTitleBarText(QPainter *painter, const QStyleOptionTitleBar &option,
                                                   const QWidget *window, const QColor &textColor, bool active);

// Clears the non-client part of a paint event's region to transparent and
// paints it, clipped to that part. Nothing for an empty intersection.
ZARVEL_BASE_AUTOTEST_EXPORT void paintNonClientRegion(QPainter *painter, const QRegion &nonClientRegion,
                                                      const QRegion &eventRegion,
                                                      const std::function<void(QPainter *)> &paint);

// The extended view's painting: the title bar and frame over a client that
// extends under them. m are the maximize margins, by which the view is
// larger than the window; nothing in full screen.
ZARVEL_BASE_AUTOTEST_EXPORT void paintExtendedView(QPainter *painter, const QRegion &nonClientRegion,
                                                   const QRegion &eventRegion, const QMargins &m, bool fullScreen,
                                                   const std::function<void(QPainter *)> &paint);
// The extended view's geometry in the window for a window of the given size.
ZARVEL_BASE_AUTOTEST_EXPORT QRect extendedViewGeometry(const QSizeF &windowSize, const QMargins &m);

// A transparent pixmap of the size of the available desktop: what a title bar
// lends to material widgets as the background behind the window.
ZARVEL_BASE_AUTOTEST_EXPORT QPixmap makeBehindWindowBackground();
// What lies behind a material widget: cleared to transparent where the
// compositor blurs behind windows, else the part of the background under it.
ZARVEL_BASE_AUTOTEST_EXPORT void paintMaterialBehindWindow(QPainter *painter, QWidget *widget,
                                                           Zarvel::BackdropWindowEffect effect,
                                                           const QPixmap &background);

// Shares the caption area between a hosted widget and the caption: label is
// the caption area of the title bar, captionWidth the width of the caption in
// the window's font.
ZARVEL_BASE_AUTOTEST_EXPORT TitleBarWidgetPlacement titleBarWidgetPlacement(const QRect &label, int captionWidth,
                                                                            const QSize &minimumSize,
                                                                            const QSize &maximumSize,
                                                                            const QSize &sizeHint, int align);

// The caption beside a hosted widget: centred when it fits, otherwise elided
// on the right and drawn from the left edge. Nothing for an empty rectangle.
ZARVEL_BASE_AUTOTEST_EXPORT void paintTitleBarCaption(QPainter *painter, const QRect &rect, const QColor &color,
                                                      const QString &text);

// The rectangle of the window buttons that the option asks for and the
// window's flags and state allow, widened by 2 pixels on the left and right.
ZARVEL_BASE_AUTOTEST_EXPORT QRect titleBarSysButtonsRect(const QStyle *style, const QStyleOptionTitleBar *option,
                                                         Qt::WindowFlags flags, Qt::WindowStates states,
                                                         const QWidget *window);
} // namespace ZvlPrivate

#endif // WINDOWTITLEBAR_PAINT_P_H
