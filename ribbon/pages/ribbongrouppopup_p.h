// SPDX-License-Identifier: MIT
#ifndef RIBBONGROUPPOPUP_P_H
#define RIBBONGROUPPOPUP_P_H

#include <zarvelribbon_global.h>

#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qwidget.h>

class RibbonGroup;

// The popup window holding the controls of a group reduced to one button.
class ZARVEL_RIBBON_EXPORT RibbonGroupPopup : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonGroupPopup(RibbonGroup *group);
    ~RibbonGroupPopup() override;

    RibbonGroup *group() const;
    void popup(const QPoint &pos);
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    RibbonGroup *m_group = nullptr;
    Q_DISABLE_COPY_MOVE(RibbonGroupPopup)
};

// The option button at the end of a group's title.
class ZARVEL_RIBBON_EXPORT RibbonGroupOption : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonGroupOption(QWidget *parent);
    ~RibbonGroupOption() override;

    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;

private:
    int iconSide() const;
    Q_DISABLE_COPY_MOVE(RibbonGroupOption)
};

// Keeps a popup inside the available area of its screen; horizontally only
// when margin is not negative.
void zvl_placePopupOnScreen(QWidget *popup, QRect geometry, int horizontalMargin);

#endif // RIBBONGROUPPOPUP_P_H
