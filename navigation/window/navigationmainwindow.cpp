// SPDX-License-Identifier: MIT
#include "navigationmainwindow.h"
#include "navigationmainwindow_p.h"

#include <navigationbar.h>
#include <navigationtoolbutton.h>
#include <navigationglobal.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/windowtitlebar.h>

#include <QtWidgets/qmenubar.h>

namespace
{
// Implements two main windows that host a navigation bar, one on a custom layout and one on
// QMainWindow. Both register the resources and ensure the common style before anything else. The
// windows keep no fields for their parts: getters and setters go to the layout, which holds the
// bars and the central widget. Getters for the navigation, menu and status bars are const yet may
// create the part and install it through the matching setter.
void registerResources()
{
    // Registering a tree that is registered already changes nothing.
    qInitResources_ZvlNavigationBarResources();
}
} // namespace

// NavigationMainWindowLayout

NavigationMainWindowLayout::NavigationMainWindowLayout() : CustomLayout(nullptr)
{
}

NavigationMainWindowLayout::~NavigationMainWindowLayout() = default;

// NavigationMainWindow

static CustomLayout *customLayout(const QWidget *window)
{
    // Unchecked cast: it holds because the constructor installs a NavigationMainWindowLayout.
    // Replacing that layout with one not derived from CustomLayout would make each call through
    // here undefined.
    return static_cast<CustomLayout *>(window->layout());
}

NavigationMainWindow::NavigationMainWindow(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    registerResources();
    CommonStyle::ensureStyle();
    // The window takes ownership of the layout. It must be set here, since the accessors use
    // layout() without a null test.
    setLayout(new NavigationMainWindowLayout());
}

NavigationMainWindow::~NavigationMainWindow() = default;

WindowTitleBar *NavigationMainWindow::titleBar() const
{
    return WindowTitleBar::get(const_cast<NavigationMainWindow *>(this));
}

NavigationBar *NavigationMainWindow::navigationBar() const
{
    // Only an empty place leads to a new bar; a custom bar of another type gives null.
    if (QWidget *bar = customLayout(this)->customBar())
        return qobject_cast<NavigationBar *>(bar);
    auto *self = const_cast<NavigationMainWindow *>(this);
    auto *bar = new NavigationBar(self);
    self->setNavigationBar(bar);
    return bar;
}

void NavigationMainWindow::setNavigationBar(NavigationBar *bar)
{
    // The area is reset to the top each time, also when navigationBar() creates the bar. To have
    // it on another side, call setNavigationBarArea after this.
    customLayout(this)->setCustomBar(bar, Zarvel::TopArea);
}

Zarvel::LayoutArea NavigationMainWindow::navigationBarArea() const
{
    return customLayout(this)->customBarArea();
}

void NavigationMainWindow::setNavigationBarArea(Zarvel::LayoutArea area)
{
    // Set before the refresh, so the buttons update with the new side in place. The bar is then
    // read from the layout, because navigationBar() would create a missing one and move the area
    // back to the top.
    customLayout(this)->setCustomBarArea(area);
    // The bar turns with its side: its buttons and images follow at once.
    if (NavigationBar *bar = qobject_cast<NavigationBar *>(customLayout(this)->customBar())) {
        for (int i = 0; i < bar->buttonCount(); ++i)
            bar->buttonByIndex(i)->updateIcon();
        bar->updateGeometry();
        bar->updateLayout();
    }
}

QWidget *NavigationMainWindow::menuWidget() const
{
    return layout()->menuBar();
}

void NavigationMainWindow::setMenuWidget(QWidget *widget)
{
    layout()->setMenuBar(widget);
}

QMenuBar *NavigationMainWindow::menuBar() const
{
    // Shares one place with setMenuWidget: if another kind of widget sits there, nothing is
    // created and the cast returns null.
    if (layout()->menuBar() == nullptr) {
        auto *self = const_cast<NavigationMainWindow *>(this);
        self->setMenuWidget(new QMenuBar(self));
    }
    return qobject_cast<QMenuBar *>(layout()->menuBar());
}

void NavigationMainWindow::setMenuBar(QMenuBar *menuBar)
{
    layout()->setMenuBar(menuBar);
}

QStatusBar *NavigationMainWindow::statusBar() const
{
    if (QStatusBar *bar = customLayout(this)->statusBar())
        return bar;
    auto *self = const_cast<NavigationMainWindow *>(this);
    auto *bar = new NavigationStatusBar(self);
    self->setStatusBar(bar);
    return bar;
}

void NavigationMainWindow::setStatusBar(QStatusBar *statusBar)
{
    customLayout(this)->setStatusBar(statusBar);
}

QWidget *NavigationMainWindow::centralWidget() const
{
    return customLayout(this)->centralWidget();
}

void NavigationMainWindow::setCentralWidget(QWidget *widget)
{
    customLayout(this)->setCentralWidget(widget);
}

bool NavigationMainWindow::event(QEvent *event)
{
    return QWidget::event(event);
}

void NavigationMainWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
}

// NavigationMainWindowQt

NavigationMainWindowQt::NavigationMainWindowQt(QWidget *parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    registerResources();
    CommonStyle::ensureStyle();
}

NavigationMainWindowQt::~NavigationMainWindowQt() = default;

WindowTitleBar *NavigationMainWindowQt::titleBar() const
{
    return WindowTitleBar::get(const_cast<NavigationMainWindowQt *>(this));
}

NavigationBar *NavigationMainWindowQt::navigationBar() const
{
    // Unlike the other window, a menu widget of another type counts as no bar here, and a new
    // NavigationBar takes its place.
    if (auto *bar = qobject_cast<NavigationBar *>(layout()->menuBar()))
        return bar;
    auto *self = const_cast<NavigationMainWindowQt *>(this);
    auto *bar = new NavigationBar(self);
    self->setNavigationBar(bar);
    return bar;
}

void NavigationMainWindowQt::setNavigationBar(NavigationBar *bar)
{
    // Goes to the layout directly, which does not delete the previous widget as
    // QMainWindow::setMenuWidget does.
    layout()->setMenuBar(bar);
}

// NavigationStatusBar

NavigationStatusBar::NavigationStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setAutoFillBackground(true);
}

NavigationStatusBar::~NavigationStatusBar() = default;
