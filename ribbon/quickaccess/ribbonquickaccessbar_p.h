// SPDX-License-Identifier: MIT
#ifndef RIBBONQUICKACCESSBAR_P_H
#define RIBBONQUICKACCESSBAR_P_H

#include "ribbonquickaccessbar.h"

#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qwidgetaction.h>

class ActionGroupCustomization;

// The action at the end of the bar whose widget is the customize button.
class ZARVEL_RIBBON_EXPORT RibbonQuickButtonAction : public QWidgetAction
{
public:
    explicit RibbonQuickButtonAction(ActionGroupCustomization *customization);

protected:
    QWidget *createWidget(QWidget *parent) override;
    void deleteWidget(QWidget *widget) override;

private:
    ActionGroupCustomization *m_customization;
};

// Half as wide as a tool button; drops down the customize menu.
class ZARVEL_RIBBON_EXPORT RibbonQuickAccessCustomizeButton : public QToolButton
{
public:
    explicit RibbonQuickAccessCustomizeButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class ZARVEL_RIBBON_EXPORT RibbonQuickAccessBarPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonQuickAccessBarPrivate(RibbonQuickAccessBar *bar);
    ~RibbonQuickAccessBarPrivate() override;

    static RibbonQuickAccessBarPrivate *get(RibbonQuickAccessBar *bar) { return bar->d_func(); }

    void init();
    // Deletes the customization and the customize action while the bar is
    // still whole: their removal sends the bar action events.
    void release();

public:
    RibbonQuickAccessBar *m_bar = nullptr;
    RibbonQuickButtonAction *m_customizeAction = nullptr;
    ActionGroupCustomization *m_customization = nullptr;
};

#endif // RIBBONQUICKACCESSBAR_P_H
