// SPDX-License-Identifier: MIT
#ifndef GRIDTOOLBUTTON_H
#define GRIDTOOLBUTTON_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtWidgets/qpushbutton.h>

class GridToolButtonPrivate;

// The small flat button of the grid's panels: never takes the focus, may
// show the style's menu indicator without a menu, sized by icon and text.
class ZARVEL_GRID_EXPORT GridToolButton : public QPushButton
{
    Q_OBJECT
public:
    explicit GridToolButton(QWidget *parent);
    ~GridToolButton() override;

    // Only the style option follows it: no repaint, no relayout.
    void setHasMenu(bool hasMenu);
    QSize sizeHint() const override;

protected:
    void initStyleOption(QStyleOptionButton *option) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(GridToolButton)
};

// The buttons of the group and find panels, under their own class name for
// style sheets and styles.
class ZARVEL_GRID_EXPORT GridGroupPanelToolButton : public GridToolButton
{
    Q_OBJECT
public:
    explicit GridGroupPanelToolButton(QWidget *parent);
    ~GridGroupPanelToolButton() override;
};

#endif // GRIDTOOLBUTTON_H
