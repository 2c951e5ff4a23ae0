// SPDX-License-Identifier: MIT
#ifndef RIBBONTAB_P_H
#define RIBBONTAB_P_H

#include <abstracttabbar.h>
#include <zarvelribbon_global.h>

class RibbonTabBar;

// One page tab of the ribbon's tab row.
class ZARVEL_RIBBON_EXPORT RibbonTab : public AbstractTab
{
    Q_OBJECT
public:
    RibbonTab(RibbonTabBar *bar, const QString &text);
    ~RibbonTab() override;

    // Stands for the tab where the ribbon needs an action.
    QAction *defaultAction() const;

public Q_SLOTS:
    void clicked() override;
    void dblClicked() override;

private:
    QAction *m_defaultAction = nullptr;
    Q_DISABLE_COPY_MOVE(RibbonTab)
};

#endif // RIBBONTAB_P_H
