// SPDX-License-Identifier: MIT
#ifndef RIBBONGROUPSCROLLBUTTON_P_H
#define RIBBONGROUPSCROLLBUTTON_P_H

#include <zarvelribbon_global.h>

#include <QtWidgets/qtoolbutton.h>

// One of the two buttons that scroll a page's row of groups.
class ZARVEL_RIBBON_EXPORT RibbonGroupScrollButton : public QToolButton
{
    Q_OBJECT
public:
    RibbonGroupScrollButton(QWidget *parent, bool scrollLeft);
    ~RibbonGroupScrollButton() override;

    bool isScrollLeft() const;

Q_SIGNALS:
    void stopScrollTimer();

protected:
    void leaveEvent(QEvent *event) override;

private:
    bool m_scrollLeft = false;
    Q_DISABLE_COPY_MOVE(RibbonGroupScrollButton)
};

#endif // RIBBONGROUPSCROLLBUTTON_P_H
