// SPDX-License-Identifier: MIT
#ifndef RIBBONTABBAR_P_H
#define RIBBONTABBAR_P_H

#include <abstracttabbar.h>
#include <zarvelribbon_global.h>

#include <QtWidgets/qtoolbutton.h>

QT_BEGIN_NAMESPACE
class QMenu;
QT_END_NAMESPACE

class RibbonBar;

// The ribbon's row of page tabs, with buttons and menus beside the tabs.
class ZARVEL_RIBBON_EXPORT RibbonTabBar : public AbstractTabBar
{
    Q_OBJECT
public:
    explicit RibbonTabBar(RibbonBar *ribbonBar);
    ~RibbonTabBar() override;

    RibbonBar *ribbonBar() const;

    QMenu *addMenu(const QString &text);
    QAction *addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu = nullptr);
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style);

    // The bar hands its wheel events to the tab row.
    void wheelEvent(QWheelEvent *event) override;

protected:
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *object) override;
    void paintTabBarFrame(QPainter *painter, QStyleOptionTabBarBase *option) override;

private:
    RibbonBar *m_ribbonBar = nullptr;
    Q_DISABLE_COPY_MOVE(RibbonTabBar)
};

#endif // RIBBONTABBAR_P_H
