// SPDX-License-Identifier: MIT
#ifndef RIBBONOVERFLOWMENU_P_H
#define RIBBONOVERFLOWMENU_P_H

#include <popupmenu.h>
#include <zarvelribbon_global.h>

#include <QtCore/qlist.h>

class RibbonGroup;

// In simplified mode, the menu of the controls that moved out of the page's
// groups; the bar opens it from its overflow button.
class ZARVEL_RIBBON_EXPORT RibbonOverflowMenu : public PopupMenu
{
    Q_OBJECT
public:
    explicit RibbonOverflowMenu(QWidget *parent = nullptr);
    ~RibbonOverflowMenu() override;

    void addGroup(RibbonGroup *group);
    void clearGroups();
    bool isEmpty() const;
    const QList<RibbonGroup *> &groups() const;

private:
    QList<RibbonGroup *> m_groups;
    Q_DISABLE_COPY_MOVE(RibbonOverflowMenu)
};

#endif // RIBBONOVERFLOWMENU_P_H
