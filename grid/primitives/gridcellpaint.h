// SPDX-License-Identifier: MIT
#ifndef GRIDCELLPAINT_H
#define GRIDCELLPAINT_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qrect.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtGui/qfont.h>
#include <QtGui/qicon.h>
#include <QtGui/qpalette.h>
#include <QtGui/qtextlayout.h>

#include <memory>

class GridEditorStyleOption;
class QPainter;

// What a cell's look depends on, gathered by the view so that the filling
// itself needs no widget.
struct GridCellOptionContext
{
    bool enabled = true;
    bool selected = false;
    bool mouseOver = false;
    bool hasFocus = false;
    bool alternate = false;
    bool showDecorationSelected = false;
    QRect rect;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;

    QFont cellFont;
    double zoomFactor = 1.0;
    double selectedDecorationOpacity = 1.0;
    // The style's small icon size, before zooming.
    int smallIconSize = 16;

    // Whether the model's roles apply: a binding, a valid row and the model
    // decoration option on.
    bool modelDecoration = false;
    // Whether the binding produced the roles below at all.
    bool hasRoles = false;
    QVariant foreground;
    QVariant decoration;
    QVariant background;
    QVariant textAlignment;
    QVariant font;

    QString findText;
    Qt::CaseSensitivity findCase = Qt::CaseInsensitive;
};

// Fills everything but the widget-derived part (palette, direction, font
// of the widget) of option, which initFrom has set before.
ZARVEL_GRID_EXPORT void zvl_fill_editor_option(GridEditorStyleOption *option, const GridCellOptionContext &context);

// A cell's last laid-out line of text, kept between paints: while the
// text, font, width and options stay, the line is drawn again without
// being shaped anew.
struct ZvlCellTextCache
{
    QString text;
    QFont font;
    int width = -1;
    int flags = 0;
    qreal devicePixelRatio = 0;
    int dpi = 0;
    std::unique_ptr<QTextLayout> layout;
    qreal height = 0;
    bool fits = true;
};

// Paints an icon and one line of text into rect; the text is elided when it
// does not fit and every occurrence of findText is highlighted. Returns the
// rectangle that remained for the text. A cache, when given, keeps the
// laid-out line for the next paint of the same text.
ZARVEL_GRID_EXPORT QRect zvl_paint_icon_and_text(QPainter &painter, Qt::LayoutDirection direction,
                                                 const QPalette &palette, const QRect &rect, const QIcon &icon,
                                                 const QSize &iconSize, bool enabled, Qt::Alignment iconAlignment,
                                                 const QString &text, Qt::Alignment textAlignment,
                                                 Qt::TextElideMode elideMode, int spacing, bool *fits,
                                                 const QString &findText, Qt::CaseSensitivity findCase,
                                                 ZvlCellTextCache *cache = nullptr);

#endif // GRIDCELLPAINT_H
