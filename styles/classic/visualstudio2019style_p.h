// SPDX-License-Identifier: MIT
#ifndef VISUALSTUDIO2019STYLE_P_H
#define VISUALSTUDIO2019STYLE_P_H

#include "visualstudio2019style.h"

#include <commonstyle_p.h>

// The Visual Studio look's state and its painting hooks, in the engine's
// slot order.
class ZARVEL_STYLE_AUTOTEST_EXPORT VisualStudio2019StylePrivate : public CommonStylePrivate
{
    Q_OBJECT
public:
    VisualStudio2019StylePrivate();
    ~VisualStudio2019StylePrivate() override;

    static QString resourceFolder() { return QStringLiteral(":/res/VisualStudio2019/"); }
    // The configuration's name of a theme; the first theme's for a value outside the enumeration.
    static QString themeName(int theme);
    void updateTheme();

    // The first ribbon bar among the widget's descendants, and whether the
    // ribbon of the widget (itself or that one) shows its backstage.
    static QWidget *zvl_findRibbonBar(const QWidget *widget);
    static bool zvl_isBackstageVisible(const QWidget *widget);

public:
    bool isZarvelStyle() const override;
    QMap<QString, QFont> getFontList() const override;
    // Docking and title bars: visualstudio2019style_dock.cpp.
    bool drawHighDpiAreaDockMarker(QStyle::SubControl sc, const QStyleOption *opt, QPainter *painter,
                                   const QWidget *widget) const override;
    bool drawHighDpiWindowClientDockMarker(QStyle::SubControl sc, const QStyleOption *opt, QPainter *painter,
                                           const QWidget *widget) const override;
    // Standard controls: visualstudio2019style_paint.cpp.
    bool drawPanelMenu(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorArrow(QStyle::PrimitiveElement pe, const QStyleOption *opt, QPainter *painter,
                            const QWidget *widget) const override;
    bool drawFrameGroupBox(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorCheckBox(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorItemCheck(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorRadioButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorMenuCheckMark(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorTabClose(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorToolBarHandle(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorToolBarSeparator(const QStyleOption *opt, QPainter *painter,
                                       const QWidget *widget) const override;
    bool drawFrameDockWidget(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameMenu(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameTabBarBase(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelItemViewItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelButtonTool(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelButtonCommand(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameLineEdit(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelStatusBar(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawTitleBar(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawComboBox(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawSpinBox(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawToolButton(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawScrollBar(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuBarEmptyArea(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawShapedFrame(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuBarItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawTabBarTabLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawSplitter(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawToolButtonLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawSizeGrip(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawToolBar(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawScrollBarAddSubLine(QStyle::ControlElement ce, const QStyleOption *opt, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawScrollBarAddSubPage(QStyle::ControlElement ce, const QStyleOption *opt, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawScrollBarSlider(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawTabBarTabShape(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawDockWidgetTitle(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonTabShapeLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonTab(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    QRect dockSubElementRect(QStyle::SubElement se, const QStyleOption *opt, const QWidget *widget) const override;
    QPixmap dockStandardPixmap(QStyle::StandardPixmap sp, const QStyleOption *opt,
                               const QWidget *widget) const override;
    QColor titleBarFrameColor(const QPalette &palette, bool active, bool officeFrame) const override;
    // The look answers metrics through its configuration and keeps the
    // engine's metric hooks, so the engine may skip those that cannot answer.
    bool metricHooksAreCommon() const final { return true; }

    // The shaded arrow images' state for `sp` on `widget`; false when the
    // arrow is left to the common style.
    bool arrowImageState(QStyle::StandardPixmap sp, const QStyleOption *opt, const QWidget *widget,
                         ImageState *state) const;

private:
    // The standard title bar buttons' panel and glyph.
    void drawTitleBarButton(const QStyleOptionTitleBar *titleBar, QStyleOptionTitleBar &copy, QPainter *painter,
                            const QWidget *widget, QStyle::SubControl sc, const QString &classKey,
                            const QString &id, QStyle::StandardPixmap image) const;
    // A caption glyph of the engine, asked for `asked`, drawn centred in
    // `glyph` at the painter's device pixel ratio.
    void drawCaptionGlyph(QStyleOptionTitleBar &copy, QStyle::StandardPixmap image, const QRect &asked,
                          const QRect &glyph, QPainter *painter, const QWidget *widget) const;
    bool drawDockTitleBar(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;

public:
    int theme = VisualStudio2019Style::Blue;

private:
    Q_DISABLE_COPY_MOVE(VisualStudio2019StylePrivate)
};

// Helpers of the look's two painting files.
namespace ZvlVisualStudio2019
{
// The option palette's colour of `role` in its current group.
inline QColor current(const QStyleOption *opt, QPalette::ColorRole role)
{
    return opt->palette.color(QPalette::Current, role);
}
// An outline exactly inside `rect` in a thin pen of `colour`; the pen is put back.
void outline(QPainter *painter, const QRect &rect, const QColor &colour);
} // namespace ZvlVisualStudio2019

#endif // VISUALSTUDIO2019STYLE_P_H
