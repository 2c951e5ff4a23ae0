// SPDX-License-Identifier: MIT
#include "ribbonpagepopup_p.h"
#include "ribbongrouppopup_p.h"
#include "ribbonpage.h"
#include "ribbontab_p.h"
#include "ribbontabbar_p.h"
#include "ribbontabhost_p.h"

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <ribbonstyleoption.h>
#include <commonstyle.h>

RibbonPagePopup::RibbonPagePopup(RibbonBar *ribbonBar)
    : QWidget(RibbonTabHost::of(ribbonBar) != nullptr ? RibbonTabHost::of(ribbonBar)->barWidget() : nullptr, Qt::Popup)
    , m_ribbonBar(ribbonBar)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

RibbonPagePopup::~RibbonPagePopup() = default;

RibbonBar *RibbonPagePopup::ribbonBar() const
{
    return m_ribbonBar;
}

void RibbonPagePopup::popup(const QRect &rect)
{
    // The page looks as it does in the bar, whatever the popup would inherit
    // from elsewhere.
    if (const RibbonTabHost *host = RibbonTabHost::of(m_ribbonBar)) {
        const QWidget *bar = host->barWidget();
        QFont font = bar->font();
        font.setResolveMask(QFont::AllPropertiesResolved);
        setFont(font);
        QPalette palette = bar->palette();
        palette.setResolveMask(~QPalette::ResolveMask(0));
        setPalette(palette);
    }
    zvl_placePopupOnScreen(this, rect, -1);
    show();
}

// The window system does not pass on a press that closes a popup. A press on
// a tab of the minimised ribbon is meant for that tab, so the popup keeps it:
// the tab acts on the next pass of the event loop (it switches the page,
// closes the popup or, on a double click, restores the ribbon).
bool RibbonPagePopup::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    // None while the bar's widget bases take this popup down.
    RibbonTabHost *host = RibbonTabHost::of(m_ribbonBar);
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && host && host->isMinimized()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        QWidget *under = QApplication::widgetAt(mouse->globalPosition().toPoint());
        RibbonTab *tab = nullptr;
        for (QWidget *w = under; w && !tab; w = w->parentWidget())
            tab = qobject_cast<RibbonTab *>(w);
        const auto *tabs = tab ? qobject_cast<const RibbonTabBar *>(tab->tabBar()) : nullptr;
        if (tabs && tabs->ribbonBar() == m_ribbonBar && mouse->button() == Qt::LeftButton) {
            QMetaObject::invokeMethod(tab, type == QEvent::MouseButtonPress ? "clicked" : "dblClicked",
                                      Qt::QueuedConnection);
            event->accept();
            return true;
        }
    } else if (type == QEvent::Hide && host) {
        host->barWidget()->update();
    }
    return QWidget::event(event);
}

void RibbonPagePopup::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    const RibbonTabHost *host = RibbonTabHost::of(m_ribbonBar);
    const RibbonPage *page = host ? host->currentPage() : nullptr;
    if (!page)
        return;
    QPainter painter(this);
    RibbonStyleOption option;
    option.initFrom(this);
    option.contextColor = page->contextColor();
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBarFrame), &option, &painter,
                           this);
}
