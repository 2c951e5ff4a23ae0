// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONMAINWINDOW_H
#define NAVIGATIONMAINWINDOW_H

#include <ZarvelNavigationDesignUI/zarvelnavigationdesignui_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qstatusbar.h>

QT_BEGIN_NAMESPACE
class QMenuBar;
QT_END_NAMESPACE

class NavigationBar;
class WindowTitleBar;

// The top-level window of a navigation application: a navigation bar on one
// side, a central widget, a status bar and a menu widget. The bar, status bar
// and menu bar are made on first request.
class ZARVEL_NAVIGATION_EXPORT NavigationMainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit NavigationMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~NavigationMainWindow() override;

    WindowTitleBar *titleBar() const;

    NavigationBar *navigationBar() const;
    // The bar goes to the top; the previous bar stays a child of the window.
    void setNavigationBar(NavigationBar *bar);
    Zarvel::LayoutArea navigationBarArea() const;
    void setNavigationBarArea(Zarvel::LayoutArea area);

    QWidget *menuWidget() const;
    void setMenuWidget(QWidget *widget);
    QMenuBar *menuBar() const;
    void setMenuBar(QMenuBar *menuBar);

    QStatusBar *statusBar() const;
    void setStatusBar(QStatusBar *statusBar);

    QWidget *centralWidget() const;
    void setCentralWidget(QWidget *widget);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(NavigationMainWindow)
};

// A QMainWindow whose menu widget is the navigation bar, above tool bars,
// docks and the central widget.
class ZARVEL_NAVIGATION_EXPORT NavigationMainWindowQt : public QMainWindow
{
    Q_OBJECT
public:
    explicit NavigationMainWindowQt(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~NavigationMainWindowQt() override;

    WindowTitleBar *titleBar() const;
    NavigationBar *navigationBar() const;
    void setNavigationBar(NavigationBar *bar);

private:
    Q_DISABLE_COPY_MOVE(NavigationMainWindowQt)
};

// The status bar of a navigation main window: it fills its background.
class ZARVEL_NAVIGATION_EXPORT NavigationStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit NavigationStatusBar(QWidget *parent = nullptr);
    ~NavigationStatusBar() override;

private:
    Q_DISABLE_COPY_MOVE(NavigationStatusBar)
};

#endif // NAVIGATIONMAINWINDOW_H
