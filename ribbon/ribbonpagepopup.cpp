// SPDX-License-Identifier: MIT
#include "ribbonpagepopup_p.h"
#include "ribbonbar.h"
#include "ribbonpage.h"

#include <QtGui/qpainter.h>
#include <ribbonstyleoption.h>
#include <commonstyle.h>

// Shows a popup window at a rectangle given by the caller and has the style draw its frame, in the
// context color of the page that is current in the ribbon bar at the time of painting.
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
    // A Qt::Popup widget is a window, so rect is in screen coordinates.
    setGeometry(rect);
    show();
}

bool RibbonPagePopup::event(QEvent *event)
{
    return QWidget::event(event);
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
