// SPDX-License-Identifier: MIT
#ifndef GALLERY_DEMOTABBAR_H
#define GALLERY_DEMOTABBAR_H

#include <abstracttabbar.h>
#include <styleoption.h>

#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

// A tab that adds the close glyph, asked of the style, to the tab itself.
class DemoTab : public AbstractTab
{
public:
    using AbstractTab::AbstractTab;

protected:
    void paint(QPainter *painter, const StyleOptionTab *option) override
    {
        AbstractTab::paint(painter, option);
        if (!tabBar()->tabsClosable())
            return;
        QStyleOption close;
        close.initFrom(this);
        close.rect = style()->subElementRect(QStyle::SE_TabBarTabRightButton, option, this);
        close.state = QStyle::State(option->closeButtonState);
        // A hovered close button is raised, as Qt's own close buttons are.
        if (close.state & QStyle::State_MouseOver)
            close.state |= QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_IndicatorTabClose, &close, painter, this);
    }
};

// The smallest useful tab bar: plain tabs over the style's tab-bar base.
class DemoTabBar : public AbstractTabBar
{
public:
    using AbstractTabBar::AbstractTabBar;

protected:
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *object) override
    {
        auto *tab = new DemoTab(this, icon, text);
        tab->setObject(object);
        return tab;
    }
    void paintTabBarFrame(QPainter *painter, QStyleOptionTabBarBase *option) override
    {
        style()->drawPrimitive(QStyle::PE_FrameTabBarBase, option, painter, this);
    }
};

#endif
