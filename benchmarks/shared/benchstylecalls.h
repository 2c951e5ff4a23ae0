// SPDX-License-Identifier: MIT
// The metric and hint calls the style benchmarks time, the widgets they name
// and the timing loop, shared so that every style is asked the same.
#pragma once

#include "benchtiming.h"

#include <QtCore/qelapsedtimer.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qlayout.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtoolbutton.h>

#include <cstdio>
#include <iterator>
#include <vector>

namespace BenchStyleCalls
{
// Measures how fast a QStyle answers metric and hint queries and how long a styled widget tree
// takes to render. The timed loops cycle through the two tables here and the widgets of
// CallWidgets, while answers() walks the same tables untimed to record the replies. For rendering,
// styled() prepares a tree before renderOnce() or timeRender() draws it, and printRow() sets the
// resulting figures side by side.
inline const QStyle::PixelMetric metrics[] = {
    QStyle::PM_ButtonMargin,       QStyle::PM_DefaultFrameWidth,      QStyle::PM_ScrollBarExtent,
    QStyle::PM_SliderThickness,    QStyle::PM_SliderLength,           QStyle::PM_TabBarTabHSpace,
    QStyle::PM_TabBarTabVSpace,    QStyle::PM_SplitterWidth,          QStyle::PM_MenuPanelWidth,
    QStyle::PM_MenuBarPanelWidth,  QStyle::PM_IndicatorWidth,         QStyle::PM_ToolBarFrameWidth,
    QStyle::PM_ToolBarItemSpacing, QStyle::PM_ToolBarIconSize,        QStyle::PM_SmallIconSize,
    QStyle::PM_ButtonIconSize,     QStyle::PM_TitleBarHeight,         QStyle::PM_LayoutHorizontalSpacing,
    QStyle::PM_FocusFrameHMargin,  QStyle::PM_MdiSubWindowFrameWidth,
};

inline const QStyle::StyleHint hints[] = {
    QStyle::SH_EtchDisabledText,
    QStyle::SH_DitherDisabledText,
    QStyle::SH_ComboBox_ListMouseTracking,
    QStyle::SH_Menu_MouseTracking,
    QStyle::SH_MenuBar_MouseTracking,
    QStyle::SH_Menu_Scrollable,
    QStyle::SH_UnderlineShortcut,
    QStyle::SH_TitleBar_AutoRaise,
    QStyle::SH_ItemView_ShowDecorationSelected,
    QStyle::SH_ToolButtonStyle,
    QStyle::SH_ScrollBar_Transient,
    QStyle::SH_Menu_SupportsSections,
    QStyle::SH_MenuBar_AltKeyNavigation,
    QStyle::SH_Slider_SnapToValue,
    QStyle::SH_Widget_ShareActivation,
    QStyle::SH_TabBar_Alignment,
    QStyle::SH_DialogButtonLayout,
    QStyle::SH_ScrollView_FrameOnlyAroundContents,
    QStyle::SH_FormLayoutWrapPolicy,
    QStyle::SH_Table_GridLineColor,
};

// The widgets that the calls name, one of each kind the metric and hint
// tables treat apart, inside a window as a layout finds them.
struct CallWidgets
{
    CallWidgets()
    {
        // The menu is left out: setParent() without flags would clear its popup window type and
        // make it an embedded child.
        for (QWidget *widget : std::initializer_list<QWidget *>{ &button, &toolBar, &menuBar, &tabBar, &slider,
                                                                 &scrollBar, &dock, &toolButton, &lineEdit })
            widget->setParent(&window);
    }
    // Declared first, so destroyed last: the children are members too, and each must leave its
    // parent before the window's destructor would delete it.
    QWidget window;
    QPushButton button;
    QToolBar toolBar;
    QMenu menu;
    QMenuBar menuBar;
    QTabBar tabBar;
    QSlider slider;
    QScrollBar scrollBar;
    QDockWidget dock;
    QToolButton toolButton;
    QLineEdit lineEdit;
    // The pointers refer to members, so they are valid only as long as this object lives.
    std::vector<const QWidget *> list() const
    {
        return { &button, &toolBar, &menu, &menuBar, &tabBar, &slider, &scrollBar, &dock, &toolButton, &lineEdit };
    }
};

// The volatile write makes the summed results observable, so the compiler cannot drop the timed
// calls.
inline volatile int sink = 0;

// Nanoseconds a call of `ask(i, widget)`; half the calls name a widget.
template <typename Ask>
double timeCalls(int calls, const std::vector<const QWidget *> &widgets, Ask ask)
{
    // Summed in a plain local, so that the loop pays for no volatile access.
    int total = 0;
    QElapsedTimer timer;
    timer.start();
    // Even calls pass null, and i >> 1 counts the odd ones: call 1 names widget 0, call 3 widget
    // 1. The list must not be empty once there are two calls.
    for (int i = 0; i < calls; ++i)
        total += ask(i, (i & 1) ? widgets[(i >> 1) % widgets.size()] : nullptr);
    const qint64 ns = timer.nsecsElapsed();
    sink = sink + total;
    return double(ns) / calls;
}

inline double timeMetrics(QStyle *style, const std::vector<const QWidget *> &widgets, int calls)
{
    return timeCalls(calls, widgets, [style](int i, const QWidget *w) {
        // The entry follows the call number round the table: with 20 metrics, call 20 asks for the
        // first again.
        return style->pixelMetric(metrics[i % int(std::size(metrics))], nullptr, w);
    });
}

inline double timeHints(QStyle *style, const std::vector<const QWidget *> &widgets, int calls)
{
    return timeCalls(calls, widgets, [style](int i, const QWidget *w) {
        return style->styleHint(hints[i % int(std::size(hints))], nullptr, w);
    });
}

// What a style answers to every call the timing makes, in order.
inline std::vector<int> answers(QStyle *style, const CallWidgets &widgets)
{
    std::vector<int> out;
    std::vector<const QWidget *> all = widgets.list();
    // Null stands for the calls that name no widget.
    all.push_back(nullptr);
    for (const QWidget *w : all) {
        // Each widget adds its 20 metrics, then its 20 hints, so the second widget's first hint is
        // at index 60.
        for (QStyle::PixelMetric m : metrics)
            out.push_back(style->pixelMetric(m, nullptr, w));
        for (QStyle::StyleHint h : hints)
            out.push_back(style->styleHint(h, nullptr, w));
    }
    return out;
}

// A widget tree styled by `style` alone, whatever the application's style.
template <typename Sheet>
Sheet styled(Sheet sheet, QStyle *style)
{
    // QWidget::setStyle() neither reaches children nor takes ownership, so every descendant is set
    // in turn and the style must outlive the tree. Children added later are not covered.
    sheet->setStyle(style);
    for (QWidget *child : sheet->template findChildren<QWidget *>())
        child->setStyle(style);
    // Polishing comes before the layout is activated, so that sizes are worked out with the new
    // style in place.
    sheet->ensurePolished();
    if (sheet->layout() != nullptr)
        sheet->layout()->activate();
    return sheet;
}

inline QImage renderOnce(QWidget *sheet)
{
    QImage image(sheet->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without the fill, areas the sheet leaves unpainted
    // would differ from run to run.
    image.fill(Qt::transparent);
    sheet->render(&image);
    return image;
}

// Milliseconds a render of the sheet into image takes, over `renders`.
inline double timeRender(QWidget *sheet, QImage &image, int renders)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < renders; ++i) {
        // A painter for each render, so its setup and end count in the figure. The image is not
        // cleared in between.
        QPainter painter(&image);
        sheet->render(&painter);
    }
    return double(timer.nsecsElapsed()) / 1e6 / renders;
}

// One row of the table: the peer's and our figures and their ratios.
inline void printRow(const char *what, const char *unit, const BenchTiming::Figures &peer,
                     const BenchTiming::Figures &ours, double limit)
{
    // Ours over the peer's, so above 1 means slower: 3.0 against 2.0 prints 1.50x. Both sides need
    // at least one round.
    const double ratioMin = ours.min() / peer.min();
    const double ratioMedian = ours.median() / peer.median();
    // A limit of zero or less prints no bound. Otherwise the median alone decides the OVER mark,
    // which is only printed and does not stop the program.
    if (limit > 0)
        std::printf("%-16s %-3s %9.2f %9.2f %9.2f %9.2f   %5.2fx %5.2fx   (at most %.1fx)%s\n", what, unit, peer.min(),
                    peer.median(), ours.min(), ours.median(), ratioMin, ratioMedian, limit,
                    ratioMedian > limit ? "  OVER" : "");
    else
        std::printf("%-16s %-3s %9.2f %9.2f %9.2f %9.2f   %5.2fx %5.2fx\n", what, unit, peer.min(), peer.median(),
                    ours.min(), ours.median(), ratioMin, ratioMedian);
}
} // namespace BenchStyleCalls
