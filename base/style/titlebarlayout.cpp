// SPDX-License-Identifier: MIT
#include "titlebarlayout_p.h"

#include <QtWidgets/qwidget.h>

#include <cmath>

namespace
{
// One query serves the whole process; null means that no title bar class has registered yet.
ZvlPrivate::TitleBarVisibilityQuery titleBarVisibilityQuery = nullptr;
} // namespace

// A later call replaces the earlier query, and passing null returns to the state in which no
// window has a title bar.
void ZvlPrivate::setTitleBarVisibilityQuery(TitleBarVisibilityQuery query)
{
    titleBarVisibilityQuery = query;
}

bool ZvlPrivate::hasVisibleTitleBar(const QWidget *window)
{
    // A child widget is answered here, so the query is called with a non-null top-level window and
    // need not check for either.
    if (window == nullptr || !window->isWindow() || titleBarVisibilityQuery == nullptr)
        return false;
    return titleBarVisibilityQuery(window);
}

// A control shows when the option asks for it in subControls, the window flags permit it and the
// window state does not rule it out. Geometry is worked out separately in
// titleBarSubControlRect().
bool ZvlPrivate::isTitleBarButtonVisible(const QStyleOptionTitleBar *option, QStyle::SubControl sc)
{
    if (option == nullptr)
        return false;
    const bool has = option->subControls & sc;
    const Qt::WindowFlags fl = option->titleBarFlags;
    const Qt::WindowStates st(option->titleBarState);
    switch (sc) {
    case QStyle::SC_TitleBarSysMenu:
    case QStyle::SC_TitleBarCloseButton: return has && (fl & Qt::WindowSystemMenuHint);
    case QStyle::SC_TitleBarMinButton: return has && !(st & Qt::WindowMinimized) && (fl & Qt::WindowMinimizeButtonHint);
    case QStyle::SC_TitleBarMaxButton: return has && !(st & Qt::WindowMaximized) && (fl & Qt::WindowMaximizeButtonHint);
    // The restore button needs the hint of the state it undoes: a minimized window that has just
    // the maximize hint gets none.
    case QStyle::SC_TitleBarNormalButton:
        return has
            && (((st & Qt::WindowMinimized) && (fl & Qt::WindowMinimizeButtonHint))
                || ((st & Qt::WindowMaximized) && (fl & Qt::WindowMaximizeButtonHint)));
    case QStyle::SC_TitleBarShadeButton:
    case QStyle::SC_TitleBarUnshadeButton: return has && (fl & Qt::WindowShadeButtonHint);
    case QStyle::SC_TitleBarContextHelpButton: return has && (fl & Qt::WindowContextHelpButtonHint);
    case QStyle::SC_TitleBarLabel: return has && (fl & Qt::WindowTitleHint);
    // Sub-controls not named above count as visible even when subControls does not contain them.
    default: return true;
    }
}

namespace
{
// Computes the rectangle for a left-to-right bar. Only the width and height of the option's rect
// enter, so the result is relative to a bar whose corner is at 0,0. Mirroring is left to the
// caller.
QRect logicalSubControlRect(const QStyleOptionTitleBar *option, QStyle::SubControl sc, int fw, int th,
                            int smallIconSize)
{
    const int W = option->rect.width();
    const int H = option->rect.height();
    // The button height: the title height less the frame above and below. With th 32 and fw 4 it
    // is 24, which makes the wide buttons round(42.0) = 42 and the narrow shade button round(27.6)
    // = 28.
    const int x = th - 2 * fw;
    const int B = int(std::round(x * 1.75));
    const int N = int(std::round(x * 1.15));
    const Qt::WindowFlags flags = option->titleBarFlags;
    const Qt::WindowStates state(option->titleBarState);
    const bool minimized = state & Qt::WindowMinimized;
    const bool maximized = state & Qt::WindowMaximized;

    // Slots count from the right edge inwards, and their values index both arrays below; a change
    // of order here has to be made there too.
    enum Slot
    {
        Close,
        Shade,
        Maximize,
        Minimize,
        Help,
        SlotCount
    };
    // Says which slots take up room, not which button is drawn in them. When a window is both
    // minimized and maximized, its restore button sits in the minimize slot and the maximize
    // button is hidden, so the maximize slot is dropped to leave no gap.
    const bool present[SlotCount] = {
        bool(flags & Qt::WindowSystemMenuHint),
        bool(flags & Qt::WindowShadeButtonHint),
        (flags & Qt::WindowMaximizeButtonHint) && !(minimized && maximized && (flags & Qt::WindowMinimizeButtonHint)),
        bool(flags & Qt::WindowMinimizeButtonHint),
        bool(flags & Qt::WindowContextHelpButtonHint),
    };
    const int widths[SlotCount] = { B, N, B, B, B };

    // Skips the widths of the slots present to the right. In a bar 400 wide with fw 4 and 42-pixel
    // buttons, close covers 354 to 395, maximize 312 to 353 and minimize 270 to 311.
    const auto slotRect = [&](int slot) {
        if (!present[slot])
            return QRect();
        int offset = 0;
        for (int i = 0; i < slot; ++i) {
            if (present[i])
                offset += widths[i];
        }
        // The last pixel inside the button, hence the 1 taken off here and added back for the left
        // edge.
        const int right = W - fw - offset - 1;
        return QRect(right - widths[slot] + 1, fw, widths[slot], x);
    };

    switch (sc) {
    case QStyle::SC_TitleBarCloseButton: return slotRect(Close);
    // Shade and unshade share a slot, and the minimized state decides which of them gets it.
    case QStyle::SC_TitleBarShadeButton: return minimized ? QRect() : slotRect(Shade);
    case QStyle::SC_TitleBarUnshadeButton: return minimized ? slotRect(Shade) : QRect();
    case QStyle::SC_TitleBarMaxButton: return maximized ? QRect() : slotRect(Maximize);
    case QStyle::SC_TitleBarMinButton: return minimized ? QRect() : slotRect(Minimize);
    case QStyle::SC_TitleBarNormalButton:
        // Minimized is tested first, in line with the slot dropped above when both states are set.
        if (minimized && (flags & Qt::WindowMinimizeButtonHint))
            return slotRect(Minimize);
        if (maximized && (flags & Qt::WindowMaximizeButtonHint))
            return slotRect(Maximize);
        return QRect();
    case QStyle::SC_TitleBarContextHelpButton: return slotRect(Help);
    case QStyle::SC_TitleBarLabel: {
        // With a system menu the text starts one free pixel after the icon box, which is H - 9
        // wide and begins at fw.
        const int left = (flags & Qt::WindowSystemMenuHint) ? fw + H - 8 : fw;
        // Room for a close button is kept whatever the flags say, and each further hint takes a
        // wide button plus 2. With W 400, B 42 and the minimize and maximize hints, the text ends
        // at 347 - 88 = 259, clear of the buttons from 270. On a very narrow bar the right edge
        // can pass the left one and the rectangle is invalid.
        int right = W - B - 11;
        for (Qt::WindowType hint : { Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                     Qt::WindowContextHelpButtonHint, Qt::WindowShadeButtonHint }) {
            if (flags & hint)
                right -= B + 2;
        }
        return QRect(QPoint(left, fw), QPoint(right, H - 1));
    }
    case QStyle::SC_TitleBarSysMenu: {
        // Side of the square in which the icon is centred. For H 32 it is 23, so a 16 by 16 icon
        // with fw 4 lands at x 4 + 3 = 7 and y 6 + 3 = 9.
        const int M = H - 9;
        const QSize size = option->icon.isNull()
            ? QSize(M, M)
            : option->icon.actualSize(QSize(smallIconSize, smallIconSize), QIcon::Normal, QIcon::Off);
        return QRect(fw + (M - size.width()) / 2, 6 + (M - size.height()) / 2, size.width(), size.height());
    }
    default: return QRect();
    }
}
} // namespace

QRect ZvlPrivate::titleBarSubControlRect(const QStyleOptionTitleBar *option, QStyle::SubControl sc, int fw, int th,
                                         int smallIconSize)
{
    if (option == nullptr)
        return QRect();
    // Laid out left to right; right to left the buttons lead and the
    // icon trails.
    const QRect rect = logicalSubControlRect(option, sc, fw, th, smallIconSize);
    // An absent control stays a default QRect; mirroring would move it, and it would no longer
    // equal QRect().
    if (rect.isNull())
        return rect;
    return QStyle::visualRect(option->direction, option->rect, rect);
}
