// SPDX-License-Identifier: MIT
#ifndef RIBBONOVERFLOWMENU_P_H
#define RIBBONOVERFLOWMENU_P_H

#include <popupmenu.h>
#include <zarvelribbon_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qwidgetaction.h>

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
    QList<RibbonGroup *> groups() const;

    // Rebuilds the entries: a section per group, then what each group could
    // not show.
    void fillMenu();
    void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option) override;

private:
    // A page may lose a group while the list still names it.
    QList<QPointer<RibbonGroup>> m_groups;
    Q_DISABLE_COPY_MOVE(RibbonOverflowMenu)
};

// Lends a control to a menu for as long as the menu shows it; the control is
// never the action's to delete.
class ZARVEL_RIBBON_EXPORT RibbonOverflowAction : public QWidgetAction
{
public:
    RibbonOverflowAction(QWidget *control, QWidget *parent);
    ~RibbonOverflowAction() override;

    QWidget *control() const;

protected:
    QWidget *createWidget(QWidget *parent) override;
    void deleteWidget(QWidget *widget) override;

private:
    QPointer<QWidget> m_control;
    Q_DISABLE_COPY_MOVE(RibbonOverflowAction)
};

#endif // RIBBONOVERFLOWMENU_P_H
