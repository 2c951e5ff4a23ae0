// SPDX-License-Identifier: MIT
#ifndef RIBBONBUTTONCONTROL_H
#define RIBBONBUTTONCONTROL_H

#include <ZarvelRibbon/ribboncontrols.h>

#include <QtWidgets/qtoolbutton.h>

// Declares a ribbon control that hosts one tool button and restyles it for each group size. An
// action change fills the stored label and icons, and a size change then carries them to the
// button according to the size definition. The label and icon setters store their value for that
// next size change, while menu and popup mode go straight to the button.
class RibbonButtonControlPrivate;

// The control a group makes for a plain action: one ribbon button whose style
// and icon follow the group size.
class ZARVEL_RIBBON_EXPORT RibbonButtonControl : public RibbonWidgetControl
{
    Q_OBJECT
public:
    explicit RibbonButtonControl(RibbonGroup *parent = nullptr);
    ~RibbonButtonControl() override;

    QIcon largeIcon() const;
    void setLargeIcon(const QIcon &icon);
    QIcon smallIcon() const;
    void setSmallIcon(const QIcon &icon);
    QString label() const;
    void setLabel(const QString &label);

    QMenu *menu() const;
    void setMenu(QMenu *menu);
    QToolButton::ToolButtonPopupMode popupMode() const;
    void setPopupMode(QToolButton::ToolButtonPopupMode mode);
    Qt::ToolButtonStyle toolButtonStyle() const;
    void setToolButtonStyle(Qt::ToolButtonStyle style);
    // This is the same button the constructor hands to the base class as content widget.
    QToolButton *widget() const;

    QSize sizeHint() const override;
    void sizeChanged(RibbonControlSizeDefinition::GroupSize size) override;
    void actionChanged() override;

protected:
    bool event(QEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonButtonControl)
    Q_DISABLE_COPY_MOVE(RibbonButtonControl)
};

#endif // RIBBONBUTTONCONTROL_H
