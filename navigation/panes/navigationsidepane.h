// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONSIDEPANE_H
#define NAVIGATIONSIDEPANE_H

#include <ZarvelNavigationDesignUI/zarvelnavigationdesignui_global.h>
#include <ZarvelNavigationDesignUI/navigationpane.h>

#include <QtWidgets/qabstractbutton.h>

// Declares a pane for one hosted widget and the two child widgets that draw its caption and its
// close button. The pane derives one content rectangle from its size and alignment and uses it
// both for the layout and for the slide. A click on the button leads back to the pane, which hides
// itself. updateLayout places nothing until setWidget has supplied a widget.
class NavigationSidePanePrivate;

// Shows a caption over the side pane's widget.
class ZARVEL_NAVIGATION_EXPORT NavigationPanelContainer : public QWidget
{
    Q_OBJECT
public:
    explicit NavigationPanelContainer(QWidget *parent);
    ~NavigationPanelContainer() override;

    QString caption() const;
    void setCaption(const QString &caption);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    Q_DISABLE_COPY_MOVE(NavigationPanelContainer)
};

// Drawn at half opacity until the pointer is over it.
class ZARVEL_NAVIGATION_EXPORT NavigationCloseButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit NavigationCloseButton(QWidget *parent);
    ~NavigationCloseButton() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(NavigationCloseButton)
};

// A panel at the window's left or right edge hosting one widget under a
// caption; its content slides in from that edge and fades out on closing.
class ZARVEL_NAVIGATION_EXPORT NavigationSidePane : public NavigationPane
{
    Q_OBJECT
public:
    explicit NavigationSidePane(NavigationBar *navigationBar);
    ~NavigationSidePane() override;

    // Null before setWidget, and again once the host has deleted the widget.
    QWidget *widget() const;
    // Takes ownership: the widget becomes a child of the container and is deleted with the pane.
    // Null is ignored.
    void setWidget(QWidget *widget);
    QString caption() const;
    void setCaption(const QString &caption);
    Qt::Alignment alignment() const;
    // Compared with Qt::AlignLeft for equality, so a value such as AlignLeft | AlignTop is treated
    // as the right side.
    void setAlignment(const Qt::Alignment &alignment);

    QSize sizeHint() const override;
    QRect getContainerRect() const;
    virtual void updateLayout();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void startShowAnimation() override;
    void startHideAnimation() override;
    void moveAnimationFinished() override;

private:
    void closeClicked(bool checked);

    ZVL_DECLARE_PRIVATE(NavigationSidePane)
    Q_DISABLE_COPY_MOVE(NavigationSidePane)
};

#endif // NAVIGATIONSIDEPANE_H
