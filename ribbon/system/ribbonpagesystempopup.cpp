// SPDX-License-Identifier: MIT
#include "ribbonpagesystempopup.h"
#include "ribbonpagesystempopup_p.h"
#include "ribbonsystemmenu.h"
#include "ribbonsystemmenu_p.h"

#include <commonstyle.h>
#include <ribbonstyleoption.h>
#include <zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyleoption.h>

// ---------------------------------------------------------------------------
// RibbonPageSystemPopupPrivate

RibbonPageSystemPopupPrivate::RibbonPageSystemPopupPrivate(const QString &caption)
    : m_caption(caption)
{ }

RibbonPageSystemPopupPrivate::~RibbonPageSystemPopupPrivate() = default;

// Takes the larger of the caption's needs and the widest item. A bold caption 80 wide with margins
// of 6 needs 92, but an item 150 wide makes the result 150. The height is that of the style's
// header or of the text, whichever is greater.
QSize RibbonPageSystemPopupPrivate::captionSize() const
{
    QStyleOptionMenuItem option;
    option.initFrom(menu);
    const QStyle *style = menu->style();
    const QRect header
        = style->subElementRect(QStyle::SubElement(CommonStyle::SE_RibbonSysHeaderLabelPopupList), &option, menu);
    const int margin
        = style->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonHMarginCaptionSysMenu), &option, menu);
    QFont font = menu->font();
    font.setWeight(QFont::Bold);
    const QRect text = QFontMetrics(font).boundingRect(m_caption);
    int width = text.width() + 2 * margin;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions)
        width = qMax(width, menu->actionGeometry(action).width());
    return QSize(width, qMax(header.height(), text.height()));
}

// The top margin reserves the caption strip, so items start below it. With a side of 2, a caption
// height of 24 and a style frame of 1, the margins are 3, 25, 3, 3 (left, top, right, bottom).
void RibbonPageSystemPopupPrivate::updateMargins()
{
    const int side = zvl_DPIScaled(2, menu);
    setFrameMargins(QMargins(side, captionSize().height(), side, side) + styleFrameMargins());
}

void RibbonPageSystemPopupPrivate::updateActionRects()
{
    // Items as wide as the popup: its width is their least width meanwhile.
    const int saved = menu->minimumWidth();
    if (menu->isVisible())
        menu->setMinimumWidth(menu->width());
    PopupMenuPrivate::updateActionRects();
    // Without this the current width would stay on as the minimum and the popup could no longer
    // become narrower.
    if (menu->isVisible())
        menu->setMinimumWidth(saved);
}

void RibbonPageSystemPopupPrivate::initGeometry()
{
    // Also null when there is no parent; the popup then keeps the geometry it has.
    auto *parent = qobject_cast<RibbonSystemMenu *>(menu->parentWidget());
    if (parent == nullptr)
        return;
    // The returned size is dropped: the geometry below comes from the parent's page area, not from
    // the hint.
    menu->sizeHint();
    const RibbonSystemMenuPrivate *pd = RibbonSystemMenuPrivate::get(parent);
    QRect area = pd->pageAreaRect();
    // Only the position changes to screen coordinates, the size stays. An area at (200, 30) in a
    // menu at (100, 100) moves to (300, 130).
    area.moveTopLeft(parent->mapToGlobal(area.topLeft()));
    // Grown by the style frame, so the frame lies outside the page area and the inside covers it
    // exactly. paintEvent() takes the same margins off again.
    menu->setGeometry(area.marginsAdded(styleFrameMargins()));
}

// ---------------------------------------------------------------------------
// RibbonPageSystemPopup

RibbonPageSystemPopup::RibbonPageSystemPopup(const QString &caption, QWidget *parent)
    : PopupMenu(*new RibbonPageSystemPopupPrivate(caption), parent)
{
    // The base measured the margins before the caption was known.
    RibbonPageSystemPopupPrivate::get(this)->updateMargins();
}

RibbonPageSystemPopup::~RibbonPageSystemPopup() = default;

QString RibbonPageSystemPopup::caption() const
{
    return RibbonPageSystemPopupPrivate::get(this)->m_caption;
}

// Widens the base hint where the caption needs more room: 120 from the base and 150 from
// captionSize() give 150.
QSize RibbonPageSystemPopup::sizeHint() const
{
    QSize size = PopupMenu::sizeHint();
    size.setWidth(qMax(size.width(), RibbonPageSystemPopupPrivate::get(this)->captionSize().width()));
    return size;
}

void RibbonPageSystemPopup::paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option)
{
    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysMenuItem), option, painter, this);
}

bool RibbonPageSystemPopup::event(QEvent *event)
{
    // Placed before the base handles the event, so its Show handling already sees the final
    // geometry. Each show repeats this and so follows a moved parent.
    if (event->type() == QEvent::Show)
        RibbonPageSystemPopupPrivate::get(this)->initGeometry();
    return PopupMenu::event(event);
}

void RibbonPageSystemPopup::paintEvent(QPaintEvent *event)
{
    // The base paints first; the caption and page frame go on top.
    PopupMenu::paintEvent(event);
    const RibbonPageSystemPopupPrivate *d = RibbonPageSystemPopupPrivate::get(this);
    QPainter painter(this);
    RibbonSystemPageOption option;
    option.initFrom(this);
    option.text = d->m_caption;
    option.rect = rect().marginsRemoved(d->styleFrameMargins());
    // Same height as the top margin from updateMargins(), so the strip ends where the item area
    // begins.
    option.captionRect = QRect(option.rect.topLeft(), QSize(option.rect.width(), d->captionSize().height()));
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSysFramePagePopup), &option, &painter, this);
}
