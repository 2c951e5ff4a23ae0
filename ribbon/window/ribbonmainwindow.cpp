// SPDX-License-Identifier: MIT
#include "ribbonmainwindow.h"
#include <ribbonbar.h>

// Gives a main window a ribbon in its menu widget slot. QMainWindow itself stores the bar, so
// ribbonBar() and setRibbonBar() work on that one slot and no second pointer can go stale.
RibbonMainWindow::RibbonMainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    RibbonBar::loadTranslation(QString());
    setObjectName(QStringLiteral("RibbonMainWindow"));
}

RibbonMainWindow::~RibbonMainWindow() = default;

RibbonBar *RibbonMainWindow::ribbonBar() const
{
    if (QWidget *menu = menuWidget())
        return qobject_cast<RibbonBar *>(menu);
    // Made on demand from a const accessor: the window is the bar's owner.
    auto *self = const_cast<RibbonMainWindow *>(this);
    auto *bar = new RibbonBar(self);
    self->QMainWindow::setMenuWidget(bar);
    return bar;
}

void RibbonMainWindow::setRibbonBar(RibbonBar *ribbonBar)
{
    // The window takes ownership. After a null pointer the slot is empty, and the next ribbonBar()
    // call makes a new bar.
    QMainWindow::setMenuWidget(ribbonBar);
}

void RibbonMainWindow::setCentralWidget(QStyle *style)
{
    Q_UNUSED(style);
}

void RibbonMainWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}
