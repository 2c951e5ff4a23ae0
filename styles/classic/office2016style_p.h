// SPDX-License-Identifier: MIT
#ifndef OFFICE2016STYLE_P_H
#define OFFICE2016STYLE_P_H

#include "office2016style.h"
#include "office2013style_p.h"

// The Office 2016 look: the Office 2013 painting with its own theme numbers,
// and the hooks where the themes differ. Office 2013 code still reached
// compares the theme with its own numbers; it is reached only in Colorful
// and White, which read as its light themes.
class ZARVEL_STYLE_AUTOTEST_EXPORT Office2016StylePrivate : public Office2013StylePrivate
{
public:
    Office2016StylePrivate();
    ~Office2016StylePrivate() override;

    static QString resourceFolder() { return QStringLiteral(":/res/Office2016/"); }
    // The configuration's name of a theme; empty for a value outside the enumeration.
    static QString themeName(int theme);

    bool isDarkGrayOrBlack() const { return theme == Office2016Style::DarkGray || theme == Office2016Style::Black; }

public:
    void initStandardPalette(QPalette &palette) const override;
    QMap<QString, QPalette> getPaletteList() const override;
    bool drawPanelButtonTool(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelStatusBar(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawSizeGrip(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonBarArea(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonBarFrame(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonTab(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonContextualTab(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonTitleBarWidget(const QStyleOptionComplex *opt, QPainter *painter,
                                  const QWidget *widget) const override;
    int ribbonStyleHint(QStyle::StyleHint sh, const QStyleOption *opt, const QWidget *widget,
                        QStyleHintReturn *returnData) const override;
    QPixmap ribbonStandardPixmap(QStyle::StandardPixmap sp, const QStyleOption *opt,
                                 const QWidget *widget) const override;
    QColor buttonHighlightColor(const QPalette &palette, bool pressed, bool border,
                                const QWidget *widget) const override;
    QColor titleBarFrameColor(const QPalette &palette, bool active, bool officeFrame) const override;

    void updateTheme() override;
    QColor fillTitleBarColor(const QPalette &palette, bool backstageVisible) const override;
    QColor textRibbonTabBarColor(const QStyleOption *option) const override;
    QColor buttonRibbonFileColor(const RibbonSystemButtonStyleOption *option) const override;
    QColor fillBackstageFrameColor(const QPalette &palette) const override;
    QBrush brushFromConfig(const QString &className, const QString &subControlId, QPalette::ColorGroup group,
                           QPalette::ColorRole role, QStyle::State state, bool backstageVisible) const override;

private:
    // The caption-button colour of a window: title bar buttons and popups.
    QColor windowButtonColor(const QPalette &palette, bool pressed, const QWidget *widget) const;

    Q_DISABLE_COPY_MOVE(Office2016StylePrivate)
};

#endif // OFFICE2016STYLE_P_H
