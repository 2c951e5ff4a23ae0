// SPDX-License-Identifier: MIT
#ifndef RIBBONSYSTEMBUTTON_H
#define RIBBONSYSTEMBUTTON_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtWidgets/qtoolbutton.h>

class RibbonBar;
class RibbonBackstageView;
class RibbonSystemMenu;
class RibbonSystemButtonPrivate;
class RibbonSystemButtonStyleOption;

// The application button at the left of the tab row; it opens the system
// menu or the backstage view.
class ZARVEL_RIBBON_EXPORT RibbonSystemButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonSystemButton(QWidget *parent);
    explicit RibbonSystemButton(RibbonBar *ribbonBar);
    ~RibbonSystemButton() override;

    RibbonBar *ribbonBar() const;
    // Replaces (and deletes) the menu of the default action.
    void setSystemMenu(RibbonSystemMenu *menu);
    RibbonSystemMenu *systemMenu() const;
    // Attaches a backstage view: the menu of the default action is deleted
    // and triggering the action opens the view. The view stays its host's;
    // the button forgets it when it is destroyed.
    void setBackstage(RibbonBackstageView *backstage);
    // The attached backstage view, null when none.
    RibbonBackstageView *backstage() const;
    QWidget *backstageWidget() const;

    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;
    void initButtonStyleOption(RibbonSystemButtonStyleOption *option) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonSystemButton)
    Q_DISABLE_COPY_MOVE(RibbonSystemButton)
};

#endif // RIBBONSYSTEMBUTTON_H
