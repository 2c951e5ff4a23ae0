// SPDX-License-Identifier: MIT
#ifndef ADOBEPHOTOSHOPSTYLE_P_H
#define ADOBEPHOTOSHOPSTYLE_P_H

#include "adobephotoshopstyle.h"

#include <commonstyle_p.h>

// The Photoshop look's state and its colour hooks; it adds no hooks of its own.
class ZARVEL_STYLE_AUTOTEST_EXPORT AdobePhotoshopStylePrivate : public CommonStylePrivate
{
public:
    // Being constructed does not run `init()`: a virtual call made while the base class is being
    // built would not reach this class's override, so set-up placed there needs a call on the
    // finished object.
    AdobePhotoshopStylePrivate();
    ~AdobePhotoshopStylePrivate() override;

    // The `:/` prefix selects Qt's compiled-in resource system, not the disk. The trailing slash
    // is part of the result, so a caller appends a relative name directly; adding another slash
    // would double it.
    static QString resourceFolder() { return QStringLiteral(":/res/AdobePhotoshop/"); }
    // The configuration's name of a theme; the first theme's for a value outside the enumeration.
    static QString themeName(int theme);
    // `theme` is a plain public int, so assigning it does not run this function; code that changes
    // the field has to make the call itself.
    void updateTheme();

public:
    void init() override;
    bool isZarvelStyle() const override;
    // Returned by value: editing the map changes the caller's copy and not the style's fonts.
    QMap<QString, QFont> getFontList() const override;
    QColor textGalleryItem(const QPalette &palette) const override;
    // `pressed` and `border` are adjacent bools, so swapping them at a call site compiles without
    // a warning.
    QColor buttonHighlightColor(const QPalette &palette, bool pressed, bool border,
                                const QWidget *widget) const override;
    // The same trap as above: `active` comes before `officeFrame`, and the compiler cannot tell
    // them apart.
    QColor titleBarFrameColor(const QPalette &palette, bool active, bool officeFrame) const override;
    // The look answers metrics through its configuration and keeps the
    // engine's metric hooks, so the engine may skip those that cannot answer.
    bool metricHooksAreCommon() const final { return true; }

    // Painting: adobephotoshopstyle_paint.cpp (primitives and controls) and
    // adobephotoshopstyle_complex.cpp (complex controls, menus, tabs, docks, ribbon).
    bool drawFrameWindow(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    // The paint hooks are const, so they can read `theme` and `menuBarHeight` but not assign them;
    // both must be up to date before painting starts. `opt` has the base option type, and
    // control-specific fields need a `qstyleoption_cast`, which gives null on a mismatched option.
    bool drawPanelMenu(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    // One hook serves several arrow primitives, so the direction comes from `pe`; the option does
    // not carry it.
    bool drawIndicatorArrow(QStyle::PrimitiveElement pe, const QStyleOption *opt, QPainter *painter,
                            const QWidget *widget) const override;
    bool drawFrameGroupBox(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    // The check state comes from the option's state flags. There are three cases, since
    // `State_NoChange` marks a partly checked box, neither `State_On` nor `State_Off`.
    bool drawIndicatorCheckBox(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorItemCheck(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorRadioButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorMenuCheckMark(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorToolBarHandle(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorToolBarSeparator(const QStyleOption *opt, QPainter *painter,
                                       const QWidget *widget) const override;
    // Unlike the plain arrow hook this has no `pe`; the sort direction is in
    // `QStyleOptionHeader::sortIndicator`.
    bool drawIndicatorHeaderArrow(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorBranch(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameFocusRect(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelItemViewItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelItemViewRow(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelTipLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelButtonTool(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelButtonCommand(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameLineEdit(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelLineEdit(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    // For complex controls, `subControls` in the option says which parts to draw and
    // `activeSubControls` which part is being interacted with.
    bool drawTitleBar(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawComboBox(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    // `drawClassicSlider` takes a `QStyleOptionSlider`, so the general option has to be cast
    // before it can be handed on.
    bool drawSlider(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawSpinBox(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuBarItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawToolBoxTabShape(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    // `ce` tells the add-line button from the sub-line one; the orientation is separate, in the
    // option's `State_Horizontal` flag.
    bool drawScrollBarAddSubLine(QStyle::ControlElement ce, const QStyleOption *opt, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawScrollBarAddSubPage(QStyle::ControlElement ce, const QStyleOption *opt, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawScrollBarSlider(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawTabBarTabShape(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawHeaderSection(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawDockWidgetTitle(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonFrameGallery(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonBackstageFrame(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonTab(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonGroupLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonGalleryItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;

    // Each channel a's share `percent` and b's the rest (integer steps), with a's alpha.
    static QColor blendColor(const QColor &a, const QColor &b, int percent);

private:
    // The slider's pointed handle and its strip; the title bar's button frame.
    void drawClassicSlider(const QStyleOptionSlider *slider, QPainter *painter, const QWidget *widget) const;
    // Static, so it sees neither `theme` nor `menuBarHeight`: whatever varies by theme must arrive
    // through `palette`.
    static void drawTitleBarButtonFrame(QPainter *painter, const QRect &rect, const QPalette &palette, bool hover,
                                        bool pressed);

public:
    // The height of the last menu bar polished: the MDI buttons beside it match it.
    int menuBarHeight = 19;
    // Stored as an int, so it can hold a value outside the enumeration. `themeName` then falls
    // back to the first theme, but other code that switches or indexes on it needs its own
    // default.
    int theme = AdobePhotoshopStyle::LightGray;

private:
    // Copies and moves fail to compile, so pass the object by pointer or reference.
    Q_DISABLE_COPY_MOVE(AdobePhotoshopStylePrivate)
};

#endif // ADOBEPHOTOSHOPSTYLE_P_H
