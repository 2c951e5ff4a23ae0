// SPDX-License-Identifier: MIT
#include "standardsymbolicon_p.h"

#include <zarveldpi.h>

#include <QtWidgets/qstyleoption.h>

// Settles colour, size and symbol without drawing, in three independent steps, so a null option
// still gives a complete request: black, with a size taken from the DPI.
StandardSymbolIcon::Request StandardSymbolIcon::request(QStyle::StandardPixmap sp, const QStyleOption *option,
                                                        const QWidget *widget)
{
    Request request;
    request.color = QColor(Qt::black);
    if (option != nullptr) {
        request.color = option->palette.color((option->state & QStyle::State_MouseOver) ? QPalette::HighlightedText
                                                                                        : QPalette::WindowText);
    }

    // A width or height of zero counts as a given size; a negative one falls through to the DPI
    // sizes.
    if (option != nullptr && option->rect.width() >= 0 && option->rect.height() >= 0) {
        request.size = option->rect.size();
    } else {
        const int s = zvl_DPIScaled(QSize(9, 9), widget).width();
        // Rounds down to one of four fixed sides: 12 gives 11, 13 to 17 give 13, and 18 or more
        // gives 18. A 9 pixel symbol at double scale thus becomes 18.
        const int side = s >= 18 ? 18 : s > 12 ? 13 : s > 10 ? 11 : 9;
        request.size = QSize(side, side);
    }

    // The pin and back symbols use values past the named enumerators, so the switch runs over uint
    // rather than the enum.
    switch (uint(sp)) {
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarUnshadeButton: request.symbol = SegoeMDL2Font::ChromeMinimize; break;
    case QStyle::SP_TitleBarMaxButton: request.symbol = SegoeMDL2Font::ChromeMaximize; break;
    case QStyle::SP_TitleBarCloseButton: request.symbol = SegoeMDL2Font::ChromeClose; break;
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_TitleBarShadeButton: request.symbol = SegoeMDL2Font::ChromeRestore; break;
    case QStyle::SP_TitleBarContextHelpButton: request.symbol = SegoeMDL2Font::Help; break;
    case QStyle::SP_ArrowDown: request.symbol = SegoeMDL2Font::ChevronDown; break;
    case QStyle::SP_CustomBase + 7: request.symbol = SegoeMDL2Font::Pin; break;
    case QStyle::SP_CustomBase + 8: request.symbol = SegoeMDL2Font::PinFill; break;
    case QStyle::SP_CustomBase + 9: request.symbol = SegoeMDL2Font::Pinned; break;
    case QStyle::SP_CustomBase + 10: request.symbol = SegoeMDL2Font::PinnedFill; break;
    case QStyle::SP_CustomBase + 11: request.symbol = SegoeMDL2Font::ChromeBack; break;
    // An unknown pixmap keeps its colour and size and asks for the empty symbol.
    default: request.symbol = SegoeMDL2Font::None_; break;
    }
    return request;
}

QPixmap StandardSymbolIcon::standardSymbolPixmap(QStyle::StandardPixmap sp, const QStyleOption *option,
                                                 const QWidget *widget) const
{
    const Request symbol = request(sp, option, widget);
    return SegoeMDL2Font::pixmap(symbol.symbol, symbol.size, symbol.color);
}
