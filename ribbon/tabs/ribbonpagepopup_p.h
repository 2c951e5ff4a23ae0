// SPDX-License-Identifier: MIT
#ifndef RIBBONPAGEPOPUP_P_H
#define RIBBONPAGEPOPUP_P_H

#include <zarvelribbon_global.h>

#include <QtWidgets/qwidget.h>

class RibbonBar;

// The popup window that shows the current page while the ribbon is minimised.
class ZARVEL_RIBBON_EXPORT RibbonPagePopup : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonPagePopup(RibbonBar *ribbonBar);
    ~RibbonPagePopup() override;

    RibbonBar *ribbonBar() const;
    void popup(const QRect &rect);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    RibbonBar *m_ribbonBar = nullptr;
    Q_DISABLE_COPY_MOVE(RibbonPagePopup)
};

#endif // RIBBONPAGEPOPUP_P_H
