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
class RibbonTab;

// The ribbon's row of page tabs, with buttons and menus beside the tabs. The
// tabs and side widgets are child widgets that paint themselves; the row
// paints only its own background.
class ZARVEL_RIBBON_EXPORT RibbonTabBar : public AbstractTabBar
{
    Q_OBJECT
public:
    explicit RibbonTabBar(RibbonBar *ribbonBar);
    ~RibbonTabBar() override;

    RibbonBar *ribbonBar() const;
    RibbonTab *getTab(int index);
    const RibbonTab *getTab(int index) const;

    QMenu *addMenu(const QString &text);
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style);
    QAction *addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu = nullptr);

    QSize sizeHint() const override;
    // The bar hands its wheel events over the page area to the tab row.
    void wheelEvent(QWheelEvent *event) override;
    // The title bar widget's grouping pass changes the width of tabs.
    using AbstractTabBar::setLayoutDirty;

protected:
    bool event(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *object) override;
    int overlapping() const override;
    void paintTabBarFrame(QPainter *painter, QStyleOptionTabBarBase *option) override;

private:
    RibbonBar *m_ribbonBar = nullptr;
    Q_DISABLE_COPY_MOVE(RibbonTabBar)
};

#endif // RIBBONTABBAR_P_H
