// SPDX-License-Identifier: MIT
#ifndef RIBBONPAGESYSTEMPOPUP_H
#define RIBBONPAGESYSTEMPOPUP_H

#include <ZarvelBase/popupmenu.h>
#include <ZarvelRibbon/zarvelribbon_global.h>

class RibbonPageSystemPopupPrivate;

// The page a command of the system menu opens: a captioned list of further
// commands laid exactly over the menu's page area.
class ZARVEL_RIBBON_EXPORT RibbonPageSystemPopup : public PopupMenu
{
    Q_OBJECT
public:
    explicit RibbonPageSystemPopup(const QString &caption, QWidget *parent = nullptr);
    ~RibbonPageSystemPopup() override;

    QString caption() const;

    QSize sizeHint() const override;
    void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option) override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class RibbonPageSystemPopupPrivate;
    Q_DISABLE_COPY_MOVE(RibbonPageSystemPopup)
};

#endif // RIBBONPAGESYSTEMPOPUP_H
