// SPDX-License-Identifier: MIT
#ifndef OFFICE2013STYLE_P_H
#define OFFICE2013STYLE_P_H

#include "office2013style.h"
#include "officestyle_p.h"

// Declares the state and the hooks behind the Office 2013 look. The painting hooks receive a style
// option, a painter and a widget, and nearly all answer with a bool that says whether the element
// has been dealt with. Highlight colours come from one virtual function, buttonHighlightColor,
// reached through two small inline wrappers, so replacing that function recolours their callers
// together. The theme is a plain public field which the colour choices read, and changeTheme is
// the way to alter it because a bare assignment reloads nothing.
class RibbonSystemButtonStyleOption;

// The Office 2013 look: its theme, the colours it derives from the accent and
// the painting of the standard controls. The virtual colour operations after
// the engine's hooks are what later Office looks replace.
class ZARVEL_STYLE_AUTOTEST_EXPORT Office2013StylePrivate : public OfficeStylePrivate
{
    Q_OBJECT
public:
    Office2013StylePrivate();
    ~Office2013StylePrivate() override;

    // Hides the base function of the same name and forwards to it, which makes it callable through
    // this class as a public static.
    static QColor accentIndexToColor(int index) { return OfficeStylePrivate::accentIndexToColor(index); }
    // The resource folder of the look's configuration.
    static QString resourceFolder() { return QStringLiteral(":/res/Office2013/"); }
    // The configuration's name of a theme; empty for a value outside the enumeration.
    static QString themeName(int theme);

    // True for Dark alone. Gray counts as a light theme here, so code that asks this question
    // treats White and Gray alike.
    bool isDarkTheme() const { return theme == Office2013Style::Dark; }
    // The first widget inside `widget` (at any depth) that is a ribbon bar.
    static QWidget *zvl_findRibbonBar(const QWidget *widget);
    // Whether the ribbon bar `widget` is, or holds, shows its backstage.
    static bool zvl_isBackstageVisible(const QWidget *widget);
    // Sets the theme and reloads the configuration, bracketed so that the
    // application's widgets are polished again once.
    void changeTheme(int value);

public:
    void init() override;
    void initStandardPalette(QPalette &palette) const override;
    QMap<QString, QPalette> getPaletteList() const override;

    // In this group true means that the element is finished, even where nothing was drawn on
    // purpose, and false means that this look leaves it alone. A replacement must keep to that,
    // since drawPanelMenu, for one, decides from the base's answer whether it still has to paint.
    bool drawFrame(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameWindow(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelMenu(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameGroupBox(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorCheckBox(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorRadioButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorMenuCheckMark(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorButtonDropDown(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorToolBarHandle(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorToolBarSeparator(const QStyleOption *opt, QPainter *painter,
                                       const QWidget *widget) const override;
    bool drawFrameMenu(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameTabBarBase(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelTipLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelButtonTool(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelButtonCommand(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameLineEdit(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelStatusBar(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawComboBox(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawSlider(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawSpinBox(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawScrollBar(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawShapedFrame(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    // Paints one whole row: highlight, check mark or icon, text, shortcut and submenu arrow.
    // Separators are passed on to drawMenuItemSeparator after the highlight step.
    bool drawMenuItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawToolBoxTabShape(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawSizeGrip(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    // Declines for every option, so no tool bar background comes from this look.
    bool drawToolBar(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    // Returns nothing, unlike its neighbours, because drawMenuItem calls it and then reports the
    // row as handled itself.
    void drawMenuItemSeparator(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    // One function serves both arrow buttons. The control element tells them apart:
    // CE_ScrollBarAddLine is the button that increases the value, and any other value is treated
    // as the decreasing one.
    bool drawScrollBarAddSubLine(QStyle::ControlElement ce, const QStyleOption *opt, QPainter *painter,
                                 const QWidget *widget) const override;
    // Draws nothing by design. drawScrollBar has already filled the whole bar, and that fill is
    // what shows on either side of the slider.
    bool drawScrollBarAddSubPage(QStyle::ControlElement ce, const QStyleOption *opt, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawScrollBarSlider(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawTabBarTabShape(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawHeaderSection(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawDockWidgetTitle(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    // Declines for every option, as drawToolBar does.
    bool drawPanelButtonBevel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;

    // The title bar and the ribbon: office2013style_ribbon.cpp.
    bool drawTitleBar(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonBarArea(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonFrameGallery(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonBackstageFrame(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonBackstageCloseButton(const QStyleOption *opt, QPainter *painter,
                                        const QWidget *widget) const override;
    bool drawRibbonSliderButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonKeyTip(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonTabShapeLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonTab(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonContextualTab(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonGalleryItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonSystemButton(const QStyleOptionComplex *opt, QPainter *painter,
                                const QWidget *widget) const override;
    int ribbonStyleHint(QStyle::StyleHint sh, const QStyleOption *opt, const QWidget *widget,
                        QStyleHintReturn *returnData) const override;

    QColor darkBackgroundLight(const QPalette &palette) const override;
    QColor textGalleryItem(const QPalette &palette) const override;
    // The one source of highlight colours: `pressed` chooses between the pressed and the hover
    // state, and `border` between the outline and the fill. The painting code passes a null widget
    // in several places, for example for header sections and scroll of a combo box's arrow, so an
    // override has to cope with null.
    QColor buttonHighlightColor(const QPalette &palette, bool pressed, bool border,
                                const QWidget *widget) const override;
    QColor titleBarWindowColor(const QPalette &palette, bool active, bool officeFrame) const override;
    QColor titleBarFrameColor(const QPalette &palette, bool active, bool officeFrame) const override;

    // Added for the looks built on this one, in this order.
    virtual void updateTheme();
    virtual QColor fillTitleBarColor(const QPalette &palette, bool backstageVisible) const;
    virtual QColor textRibbonTabBarColor(const QStyleOption *option) const;
    virtual QColor buttonRibbonFileColor(const RibbonSystemButtonStyleOption *option) const;
    virtual QColor fillBackstageFrameColor(const QPalette &palette) const;
    virtual QBrush brushFromConfig(const QString &className, const QString &subControlId, QPalette::ColorGroup group,
                                   QPalette::ColorRole role, QStyle::State state, bool backstageVisible) const;

public:
    // Kept as an int, so it can hold a number outside the enumeration. Comparisons such as
    // isDarkTheme then simply fail, and the look behaves as it does for a theme that is not dark.
    int theme = Office2013Style::White;

private:
    // fill(p, w) and border(p, w) of the painting rules.
    QColor fillColor(const QPalette &palette, bool pressed, const QWidget *widget) const
    {
        return buttonHighlightColor(palette, pressed, false, widget);
    }
    // The outline that goes with fillColor. Callers ask both with the same `pressed` value so that
    // the fill and its border belong to one state.
    QColor borderColor(const QPalette &palette, bool pressed, const QWidget *widget) const
    {
        return buttonHighlightColor(palette, pressed, true, widget);
    }
    // The colour of check and radio marks.
    QColor markColor(const QStyleOption *opt) const;

    Q_DISABLE_COPY_MOVE(Office2013StylePrivate)
};

#endif // OFFICE2013STYLE_P_H
