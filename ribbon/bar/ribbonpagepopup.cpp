// SPDX-License-Identifier: MIT
#include "ribbonpagepopup_p.h"
#include "ribbonbar.h"
#include "ribbonpage.h"
#include "ribbontab_p.h"
#include "ribbontabbar_p.h"

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <ribbonstyleoption.h>
#include <commonstyle.h>

RibbonPagePopup::RibbonPagePopup(RibbonBar *ribbonBar)
    : QWidget(ribbonBar, Qt::Popup)
    , m_ribbonBar(ribbonBar)
{ }

RibbonPagePopup::~RibbonPagePopup() = default;

RibbonBar *RibbonPagePopup::ribbonBar() const
{
    return m_ribbonBar;
}

void RibbonPagePopup::popup(const QRect &rect)
{
    setGeometry(rect);
    show();
}

bool RibbonPagePopup::event(QEvent *event)
{
    return QWidget::event(event);
}

// A press outside closes the popup, as for any popup. A press on another tab
// of the ribbon is meant for that tab: it switches the page, which opens
// again in the popup. The window system does not pass on a press that closed
// a popup, so it is handed to the tab here.
void RibbonPagePopup::mousePressEvent(QMouseEvent *event)
{
    if (m_ribbonBar && event->button() == Qt::LeftButton && !rect().contains(event->position().toPoint())) {
        RibbonTab *tab = nullptr;
        for (QWidget *w = QApplication::widgetAt(event->globalPosition().toPoint()); w && !tab; w = w->parentWidget())
            tab = qobject_cast<RibbonTab *>(w);
        const auto *tabs = tab ? qobject_cast<const RibbonTabBar *>(tab->tabBar()) : nullptr;
        if (tabs && !tab->isCurrent() && tabs->ribbonBar() == m_ribbonBar) {
            close();
            tab->clicked();
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void RibbonPagePopup::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    RibbonStyleOption option;
    option.initFrom(this);
    if (RibbonPage *page = m_ribbonBar ? m_ribbonBar->currentPage() : nullptr)
        option.contextColor = page->contextColor();
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBarFrame), &option, &painter,
                           this);
}
