// SPDX-License-Identifier: MIT
#ifndef GALLERY_DEMOTABBAR_H
#define GALLERY_DEMOTABBAR_H

#include <abstracttabbar.h>

#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

// The smallest useful tab bar: plain tabs over the style's tab-bar base. The
// style paints each tab whole, its close glyph included.
class DemoTabBar : public AbstractTabBar
{
public:
    using AbstractTabBar::AbstractTabBar;

protected:
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *object) override
    {
        auto *tab = new AbstractTab(this, icon, text);
        tab->setObject(object);
        return tab;
    }
    void paintTabBarFrame(QPainter *painter, QStyleOptionTabBarBase *option) override
    {
        style()->drawPrimitive(QStyle::PE_FrameTabBarBase, option, painter, this);
    }
};

#endif
