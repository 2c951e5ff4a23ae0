// SPDX-License-Identifier: MIT
#ifndef RIBBONSYSTEMMENU_P_H
#define RIBBONSYSTEMMENU_P_H

#include "ribbonsystemmenu.h"

#include <popupmenu_p.h>

#include <QtWidgets/qtoolbutton.h>

class RibbonSystemMenuButton;

class ZARVEL_RIBBON_AUTOTEST_EXPORT RibbonSystemMenuPrivate : public PopupMenuPrivate
{
public:
    RibbonSystemMenuPrivate();
    ~RibbonSystemMenuPrivate() override;

    static RibbonSystemMenuPrivate *get(RibbonSystemMenu *menu)
    {
        return static_cast<RibbonSystemMenuPrivate *>(PopupMenuPrivate::get(menu));
    }
    static const RibbonSystemMenuPrivate *get(const RibbonSystemMenu *menu)
    {
        return static_cast<const RibbonSystemMenuPrivate *>(PopupMenuPrivate::get(menu));
    }

    void updateMargins() override;
    int ribbonBarItemHeight() const;
    // The widest page of the page area: page popups and the preview.
    int pageAreaWidth() const;
    // Where the page area stands, in menu coordinates.
    QRect pageAreaRect() const;
    QList<RibbonSystemMenuButton *> bottomButtons() const;
    QList<RibbonPageSystemPopup *> pagePopups() const;

public:
    // The host may delete any of these; the menu holds them guarded.
    QPointer<RibbonPageSystemRecentFileList> m_recentFileList;
    QList<QPointer<RibbonSystemMenuButton>> m_bottomButtons;
    QList<QPointer<RibbonPageSystemPopup>> m_pagePopups;
};

// A button of the system menu's bottom row.
class ZARVEL_RIBBON_EXPORT RibbonSystemMenuButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonSystemMenuButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};

#endif // RIBBONSYSTEMMENU_P_H
