// SPDX-License-Identifier: MIT
#ifndef DOCKTITLEBAR_H
#define DOCKTITLEBAR_H

#include <ZarvelDocking/dockwidgetpanel.h>

#include <QtGui/qicon.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qwidget.h>

class DockTitleBarPrivate;
class DockTitleBarStyleOption;

// The caption strip of a panel, painted by the style. Every action added to
// it becomes a button; an action whose "Type_Button" property is 0, 1 or 2
// becomes the close, auto-hide or menu button. It knows nothing of panels:
// it signals clicks, and others drive its state through the slots.
class ZARVEL_DOCKING_EXPORT DockTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit DockTitleBar(QWidget *parent = nullptr);
    ~DockTitleBar() override;

    QString caption() const;
    void setCaption(const QString &caption);
    QIcon icon() const;
    void setIcon(const QIcon &icon);

    bool isTitleActive() const;
    bool isCloseButtonVisible() const;
    void setCloseButtonVisible(bool visible);
    bool isAutoHideButtonVisible() const;
    bool isMenuButtonVisible() const;
    void setMenuButtonVisible(bool visible);
    bool isMovable() const;
    void setMovable(bool movable);

    void updateButtons();
    void updateFeatures(DockWidgetPanel::DockPanelFeatures features);
    void initStyleOption(DockTitleBarStyleOption *option) const;
    // False while the pointer or the focus rests on the close or auto-hide
    // button: clicking one must not flip the active look.
    bool checkSetFocus() const;

    QSize buttonsSizeHint() const;
    int titleHeight() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void setAutoHideButtonVisible(bool visible);
    void setAutoHideButtonState(bool state);
    void setTitleActive(bool state);

Q_SIGNALS:
    void closeClicked();
    void autoHideClicked();
    void menuClicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void actionEvent(QActionEvent *event) override;

private:
    void hintChanged();

    ZVL_DECLARE_PRIVATE(DockTitleBar)
    Q_DISABLE_COPY_MOVE(DockTitleBar)
};

// The small buttons of a title bar: close, auto hide (pin), menu.
class ZARVEL_DOCKING_EXPORT DockWidgetTitleButton : public QToolButton
{
    Q_OBJECT
public:
    explicit DockWidgetTitleButton(QWidget *parent = nullptr);
    ~DockWidgetTitleButton() override;

    // The "Type_Button" value of the default action; 0 without one.
    int typeButton() const;
    QSize dockButtonIconSize() const;
    bool autoHideState() const { return m_autoHideState; }
    void setAutoHideState(bool state) { m_autoHideState = state; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void initStyleOption(QStyleOptionToolButton *option) const override;

private:
    void initButtonOption(QStyleOptionToolButton *option) const;
    void setButtonIcon(QStyleOptionToolButton *option) const;

    bool m_autoHideState = false;
    Q_DISABLE_COPY_MOVE(DockWidgetTitleButton)
};

#endif // DOCKTITLEBAR_H
