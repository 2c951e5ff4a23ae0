// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONBACKSTAGEMENU_P_H
#define NAVIGATIONBACKSTAGEMENU_P_H

#include "navigationbackstagemenu.h"

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>

class NavigationBackstageMenuBar;

// The title of one column of the backstage menu; its items are separate
// widgets placed under it.
class NavigationBackstageMenuItemGroup : public QWidget
{
public:
    NavigationBackstageMenuItemGroup(NavigationBackstageMenuBar *bar, QWidget *parent);

    QSize sizeHint() const override;
    QSize calcTitleSize() const;
    QString title() const;

    NavigationBackstageMenuBar *bar;
    // Not owned: a removed item may be deleted before the next rebuild. Held
    // as widgets: an item half way through its destructor is no longer one.
    QList<QPointer<QWidget>> items;
    int columnWidth = -1;
    int columnHeight = 0;
    bool keyFocus = false;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

class NavigationBackstageMenuBar : public NavigationMenuBar
{
public:
    NavigationBackstageMenuBar(QWidget *parent, Qt::Orientation orientation);
    ~NavigationBackstageMenuBar() override;

    void updateGroupWidgets();
    QSize sizeHint() const override;
    int getColumnCount() const override;
    QSize getColumnSize(int index) const override;
    int getColumnIndex(QWidget *widget) const override;
    void updateItemsLayout() override;

    QList<NavigationBackstageMenuItemGroup *> groups;

protected:
    bool event(QEvent *event) override;

private:
    void followSizeHint(const QSize &before);
};

#endif // NAVIGATIONBACKSTAGEMENU_P_H
