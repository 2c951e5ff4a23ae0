// SPDX-License-Identifier: MIT
#include "ribbongrouppopup_p.h"
#include "ribbongroup.h"
#include "ribbongroup_p.h"
#include "ribbonpagemetrics_p.h"

#include <commonstyle.h>
#include <ribbonstyleoption.h>
#include <zarveldpi.h>

#include <QtGui/qaction.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

// Shows a reduced group's content in a popup window and supplies the group's option button. On
// opening, the popup takes the group's font and palette, is fitted to the screen by this function,
// has RibbonGroupPrivate place the controls at the final size, and only then appears. It stores
// little beyond the group pointer and reads size, title and drawing options from the group when
// needed. Hiding it brings the group's hover state up to date. The option button leaves its look
// and icon size to the style.
void zvl_placePopupOnScreen(QWidget *popup, QRect geometry, int horizontalMargin)
{
    // The available area is looked up from the popup itself, so it has to stand at the wanted
    // place before the question is asked.
    popup->setGeometry(geometry);
    const QRect area = zvl_availableGeometry(popup);
    if (geometry.bottom() > area.bottom())
        geometry.moveBottom(area.bottom());
    // Testing the top last keeps it visible when the popup is too tall. With an area of rows 0 to
    // 1039, a popup 1200 high at 100 first moves up to -160, then back to 0.
    if (geometry.top() < area.top())
        geometry.moveTop(area.top());
    // A negative margin turns off the horizontal limits. Otherwise the left edge is tested last
    // and wins if the popup is too wide.
    if (horizontalMargin >= 0) {
        if (geometry.right() > area.right() - horizontalMargin)
            geometry.moveRight(area.right() - horizontalMargin);
        if (geometry.left() < area.left() + horizontalMargin)
            geometry.moveLeft(area.left() + horizontalMargin);
    }
    popup->setGeometry(geometry);
}

// A popup shows what its owner shows, whatever it would inherit elsewhere.
static void takeFontAndPalette(QWidget *popup, const QWidget *owner)
{
    QFont font = owner->font();
    // Marking every property as set stops Qt from filling in values from the application or a
    // parent when the font is assigned; the palette below gets the same treatment.
    font.setResolveMask(QFont::AllPropertiesResolved);
    popup->setFont(font);
    QPalette palette = owner->palette();
    palette.setResolveMask(~QPalette::ResolveMask(0));
    popup->setPalette(palette);
}

RibbonGroupPopup::RibbonGroupPopup(RibbonGroup *group)
    : QWidget(group, Qt::Popup)
    , m_group(group)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

RibbonGroupPopup::~RibbonGroupPopup() = default;

RibbonGroup *RibbonGroupPopup::group() const
{
    return m_group;
}

QSize RibbonGroupPopup::sizeHint() const
{
    return RibbonGroupPrivate::get(m_group)->sizeHint();
}

void RibbonGroupPopup::popup(const QPoint &pos)
{
    takeFontAndPalette(this, m_group);
    const int margin = m_group->style()->pixelMetric(QStyle::PM_MenuDesktopFrameWidth, nullptr, m_group);
    // A negative style metric is raised to 0, since it would otherwise switch off the horizontal
    // limits.
    zvl_placePopupOnScreen(this, QRect(pos, sizeHint()), qMax(0, margin));
    // The controls mirror inside the popup's own width in a right-to-left
    // layout: place them now that it has it.
    RibbonGroupPrivate::get(m_group)->layoutContent(size());
    show();
}

void RibbonGroupPopup::mousePressEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // The click that closes the popup over its group must not open it again.
    const QRect groupRect(m_group->mapToGlobal(QPoint(0, 0)), m_group->size());
    // Qt can replay the press that closed a popup to the widget beneath it. This attribute
    // prevents that, and has to be set before close(); presses elsewhere stay eligible for replay.
    if (groupRect.contains(event->globalPosition().toPoint()))
        setAttribute(Qt::WA_NoMouseReplay);
    close();
}

void RibbonGroupPopup::paintEvent(QPaintEvent *event)
{
    event->accept();
    QPainter painter(this);
    RibbonStyleOption frame;
    frame.initFrom(this);
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBarFrame), &frame, &painter,
                           this);

    const RibbonGroupPrivate *d = RibbonGroupPrivate::get(m_group);
    RibbonGroupStyleOption option;
    d->initStyleOption(option);
    // This has to follow the group's own setup, so that the rectangle, state and palette end up
    // being the popup's.
    option.initFrom(this);
    if (const RibbonPageMetrics *metrics = d->barMetrics())
        option.rect = option.rect.marginsRemoved(metrics->pageContentMargins);
    style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonGroup), &option, &painter, this);

    const int buttonWidth = m_group->isOptionButtonVisible() ? d->m_optionButton->width() : 0;
    // The strip is exactly titleHeight rows high: with a bottom of 99 and a title height of 18 it
    // covers rows 80 to 97. A visible option button shortens it on the right.
    const QRect textRect(QPoint(option.rect.left(), option.rect.bottom() - option.titleHeight - 1),
                         QPoint(option.rect.right() - buttonWidth, option.rect.bottom() - 2));
    const QString text
        = painter.fontMetrics().elidedText(m_group->title(), m_group->titleElideMode(), textRect.width() - 3);
    style()->drawItemText(&painter, textRect, option.textAlignment | Qt::TextHideMnemonic, option.palette,
                          option.state & QStyle::State_Enabled, text, QPalette::WindowText);
}

void RibbonGroupPopup::hideEvent(QHideEvent *event)
{
    event->ignore();
    // The group keeps its hover look when the pointer rests on it.
    const QRect groupRect(m_group->mapToGlobal(QPoint(0, 0)), m_group->size());
    // Style options derive their mouse-over state from this attribute, so it is also cleared when
    // the pointer is elsewhere, and the group is then repainted.
    m_group->setAttribute(Qt::WA_UnderMouse, groupRect.contains(QCursor::pos()));
    m_group->update();
}

RibbonGroupOption::RibbonGroupOption(QWidget *parent)
    : QToolButton(parent)
{ }

RibbonGroupOption::~RibbonGroupOption() = default;

QString RibbonGroupOption::text() const
{
    return QString();
}

int RibbonGroupOption::iconSide() const
{
    return style()->pixelMetric(static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonOptionButtonIconSize), nullptr,
                                this);
}

QSize RibbonGroupOption::sizeHint() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const int side = iconSide();
    option.iconSize = QSize(side, side);
    // Only the icon square is passed as content, so the action's text adds nothing to it. Painting
    // uses the same side length, which keeps the two in step.
    return style()->sizeFromContents(QStyle::CT_ToolButton, &option, option.iconSize, this);
}

void RibbonGroupOption::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const int side = iconSide();
    option.iconSize = QSize(side, side);
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonOptionButton), &option, &painter,
                           this);
}

void RibbonGroupOption::actionEvent(QActionEvent *event)
{
    QToolButton::actionEvent(event);
    if (event->type() == QEvent::ActionChanged) {
        QAction *action = event->action();
        const bool hasMenu = action && action->menu<QMenu *>();
        // An action that gains a menu splits the button into a command part and a menu arrow;
        // losing the menu returns it to QToolButton's default mode.
        setPopupMode(hasMenu ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    }
}
