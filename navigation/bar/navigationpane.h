// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONPANE_H
#define NAVIGATIONPANE_H

#include <ZarvelNavigationDesignUI/zarvelnavigationdesignui_global.h>
#include <ZarvelBase/zarvel.h>
#include <ZarvelNavigationDesignUI/navigationmaterialwidget.h>

#include <QtGui/qpixmap.h>

class NavigationBar;
class NavigationPanePrivate;
class NavigationOpacityWidgetPrivate;

// The layer a pane leaves behind when it closes: a snapshot of the pane that
// fades out over the window while the pane itself is already hidden.
class ZARVEL_NAVIGATION_EXPORT NavigationOpacityWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ getOpacity WRITE setOpacity)
public:
    explicit NavigationOpacityWidget(QWidget *parent);
    ~NavigationOpacityWidget() override;

    double getOpacity() const;
    void setOpacity(double opacity);
    void setContent(const QPixmap &pixmap);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(NavigationOpacityWidget)
    Q_DISABLE_COPY_MOVE(NavigationOpacityWidget)
};

// A panel the navigation bar opens over its window. It lives as a child of
// the window (the bar does not own it) and reports every change of its
// visibility, so that the button that opened it can follow.
class ZARVEL_NAVIGATION_EXPORT NavigationPane : public NavigationMaterialWidget
{
    Q_OBJECT
public:
    explicit NavigationPane(NavigationBar *bar);
    ~NavigationPane() override;

    NavigationBar *navigationBar() const;
    void showPanel();
    void hidePanel();
    QColor backgroundColor() const;
    void paintBackground(QPainter *painter, Zarvel::LayoutArea area);

Q_SIGNALS:
    void visibleChanged(bool visible);

protected:
    virtual void startShowAnimation();
    virtual void startHideAnimation();

protected Q_SLOTS:
    virtual void moveAnimationFinished();
    virtual void opacityAnimationFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class NavigationMenu;
    friend class NavigationMainMenu;
    friend class NavigationBackstageMenu;
    friend class NavigationBackstageMenuBar;
    friend class NavigationSidePane;
    ZVL_DECLARE_PRIVATE(NavigationPane)
    Q_DISABLE_COPY_MOVE(NavigationPane)
};

#endif // NAVIGATIONPANE_H
