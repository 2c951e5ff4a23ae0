// SPDX-License-Identifier: MIT
#ifndef RIBBONSTATUSBAR_H
#define RIBBONSTATUSBAR_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qtoolbutton.h>

QT_BEGIN_NAMESPACE
class QStyleOption;
class QStyleOptionToolButton;
QT_END_NAMESPACE

class RibbonStatusBarPrivate;
class RibbonStatusBarGroupPrivate;

// A status bar whose items are actions: each added action gets a button,
// in the normal area or, through addPermanentAction, the permanent one.
class ZARVEL_RIBBON_EXPORT RibbonStatusBar : public QStatusBar
{
    Q_OBJECT
    Q_PROPERTY(QRect childrenPermanentRect READ childrenPermanentRect)
public:
    explicit RibbonStatusBar(QWidget *parent = nullptr);
    ~RibbonStatusBar() override;

    using QWidget::addAction;
    QAction *addAction(const QString &text);
    QAction *addSeparator();
    void addPermanentAction(QAction *action);
    // Null between a layout request and the next resize or removal.
    QRect childrenPermanentRect() const;

protected:
    void actionEvent(QActionEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonStatusBar)
    Q_DISABLE_COPY_MOVE(RibbonStatusBar)
};

// A row of buttons for its actions, numbered through the dynamic properties
// "IndexGroup" (on each button) and "SwitchCount" (on the group) so that the
// row can be drawn as one segmented switch.
class ZARVEL_RIBBON_EXPORT RibbonStatusBarGroup : public QWidget
{
    Q_OBJECT
public:
    RibbonStatusBarGroup();
    ~RibbonStatusBarGroup() override;

    void clear();
    QSize sizeHint() const override;

protected:
    void actionEvent(QActionEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonStatusBarGroup)
    Q_DISABLE_COPY_MOVE(RibbonStatusBarGroup)
};

class ZARVEL_RIBBON_EXPORT RibbonStatusBarButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonStatusBarButton(QAction *action);
    ~RibbonStatusBarButton() override;

    // The icon is drawn at its largest size that fits the button.
    void initStyleOptionButton(QStyleOptionToolButton &option) const;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonStatusBarButton)
};

class ZARVEL_RIBBON_EXPORT RibbonStatusBarSeparator : public QToolButton
{
    Q_OBJECT
public:
    RibbonStatusBarSeparator();
    ~RibbonStatusBarSeparator() override;

    void initStyleOptionEx(QStyleOption *option) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonStatusBarSeparator)
};

#endif // RIBBONSTATUSBAR_H
