// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONTOOLBUTTON_H
#define NAVIGATIONTOOLBUTTON_H

#include <ZarvelNavigationDesignUI/navigationbutton.h>
#include <ZarvelBase/zarvel.h>

#include <QtGui/qbrush.h>
#include <QtWidgets/qlineedit.h>

class NavigationBar;
class NavigationToolButtonPrivate;
class NavigationWidgetButtonPrivate;

// A button of the navigation bar. As the bar runs short of room it steps down
// through the expanding modes (Expanded, Compact, Minimal and, with an icon
// and a text, Popup, where it shows its content in a popup window). A menu
// given to it opens through the bar: a checkable action toggles it, any other
// action gets a split part at the button's end that does.
class ZARVEL_NAVIGATION_EXPORT NavigationToolButton : public NavigationItem
{
    Q_OBJECT
public:
    explicit NavigationToolButton(NavigationBar *bar = nullptr);
    ~NavigationToolButton() override;

    NavigationBar *navigationBar() const;
    void setNavigationBar(NavigationBar *bar);

    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    Qt::ToolButtonStyle buttonStyle() const;
    void setButtonStyle(Qt::ToolButtonStyle style);

    Zarvel::ExpandingMode getExpandingMode() const;
    void setExpandingMode(Zarvel::ExpandingMode mode);
    bool canReduce() const;
    bool canExpand() const;
    void reduce();
    void expand();
    Zarvel::ExpandingMode contentExpandingMode() const;

    virtual bool isPopupMode() const;
    virtual bool isPopupModeSupported() const;

    Zarvel::LayoutArea layoutArea() const;
    Qt::Orientation orientation() const;

    int heightHint() const;
    QSize calcIconSize(Zarvel::ExpandingMode mode, Qt::Orientation orientation) const;
    virtual QSize calcContentSize(Zarvel::ExpandingMode mode, Qt::Orientation orientation) const;
    QSize calcIconAndContentSize(Zarvel::ExpandingMode mode, Qt::Orientation orientation) const;
    QSize calcSizeHint(Zarvel::ExpandingMode mode, Qt::Orientation orientation, bool splitButtonEnabled) const;
    QSize sizeHint() const override;
    QRect buttonRect() const;
    QRect splitButtonRect() const;

    bool isActionVisible() const;

    QWidget *menu() const;
    void setMenu(QWidget *menu);
    bool isSplitButton() const;
    bool isSplitButtonChecked() const;
    bool isMenuVisible() const;
    void setMenuVisible(bool visible);
    void splitButtonClick();

    QBrush getBackgroundBrush() const;
    QBrush getCheckedBackgroundBrush() const;
    void updateIcon();

    QWidget *buttonPopup() const;
    void showContentInPopup();

    virtual void layoutSizeChanged();
    virtual void updateLayout();
    virtual void updatePopupLayout();

    void paintContent(QPainter *painter, const QRect &rect, Zarvel::ExpandingMode mode, Qt::Orientation orientation,
                      bool underMouse);
    void paintPopupContent(QPainter *painter, const QRect &rect);

    void acceptClick() override;
    void actionChanged() override;
    void updateToolTip() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private Q_SLOTS:
    void menuVisibleChanged(bool visible);

private:
    friend class NavigationBar;
    friend class NavigationBarPrivate;
    ZVL_DECLARE_PRIVATE(NavigationToolButton)
    Q_DISABLE_COPY_MOVE(NavigationToolButton)
};

// A bar button that hosts a widget; in popup mode the widget moves into the
// button's popup.
class ZARVEL_NAVIGATION_EXPORT NavigationWidgetButton : public NavigationToolButton
{
    Q_OBJECT
public:
    explicit NavigationWidgetButton(NavigationBar *bar = nullptr);
    ~NavigationWidgetButton() override;

    QWidget *widget() const;
    // A previous, different widget is deleted; the button becomes the new
    // one's parent.
    void setWidget(QWidget *widget);

    bool isPopupModeSupported() const override;
    bool isPopupMode() const override;
    QSize calcContentSize(Zarvel::ExpandingMode mode, Qt::Orientation orientation) const override;
    QSize sizeHint() const override;
    void layoutSizeChanged() override;
    void updateLayout() override;
    void updatePopupLayout() override;

private:
    ZVL_DECLARE_PRIVATE(NavigationWidgetButton)
    Q_DISABLE_COPY_MOVE(NavigationWidgetButton)
};

// A line edit for a host to put into the bar with NavigationBar::addWidget.
class ZARVEL_NAVIGATION_EXPORT NavigationSearchWidget : public QLineEdit
{
    Q_OBJECT
public:
    explicit NavigationSearchWidget(QWidget *parent = nullptr);
    ~NavigationSearchWidget() override;

private:
    Q_DISABLE_COPY_MOVE(NavigationSearchWidget)
};

#endif // NAVIGATIONTOOLBUTTON_H
