// SPDX-License-Identifier: MIT
#include "dockpanelsplitter_p.h"

#include "dockpanelhost_p.h"
#include "docksplitlayoutpanel_p.h"

#include <QtGui/qcursor.h>
#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

// Turns mouse drags on the bar between two neighbouring panels into new docking sizes for them. A
// press records the pointer, the bar's geometry and the lengths on screen; each move clamps the
// bar to the range both panels allow, rewrites their docking sizes and has the host lay everything
// out again. The bar does not move itself: its new place comes from that layout pass. The split
// and both neighbours are held through guarded pointers, so they are tested before use. The point
// below marks the state in which no drag is running.
static const QPoint zvl_notPressed(-100, -100);

class DockPanelSplitterPrivate
{
    Q_DECLARE_PUBLIC(DockPanelSplitter)
public:
    // Null once the split is gone, which makes calcAllowedRect() fail and so stops a drag from
    // going on.
    DockPanelHost *host() const
    {
        return m_split != nullptr ? DockPanelBasePrivate::get(m_split)->dockHost() : nullptr;
    }
    void reposition(const QRect &geometry, const QRect &bounds);

    DockPanelSplitter *q_ptr = nullptr;
    // The split rebuilds its splitters whenever its children change, but a
    // neighbour may die first.
    QPointer<DockSplitLayoutPanel> m_split;
    QPointer<DockPanelBase> m_first;
    QPointer<DockPanelBase> m_second;
    // Refreshed at each move, because the panels' limits and geometry can change during a drag.
    QRect m_allowed;
    QRect m_bounds;
    // In global coordinates: the bar moves under the pointer during a drag, so a local position
    // would shift with it.
    QPoint m_pressPos = zvl_notPressed;
    QRect m_startGeometry;
    // Describes the bar, not the split: a horizontal split has upright bars and leaves this false.
    bool m_horizontal = false;
    bool m_hovered = false;
};

// Splits the sum of the two docking sizes in the ratio the bar's place gives on screen, so that
// sum stays the same and the siblings' sizes are not touched. With docking sizes adding up to 196,
// a bar of 4 and bounds 400 wide, a bar 100 from the left gives 100 / 400 * 200 = 50 for the first
// panel and 200 - 50 - 4 = 146 for the second. Both panels must be alive and the bounds not empty;
// mouseMoveEvent() makes sure through calcAllowedRect().
void DockPanelSplitterPrivate::reposition(const QRect &geometry, const QRect &bounds)
{
    Q_Q(DockPanelSplitter);
    const int w = zvl_splitterWidth(host(), q);
    QSize &first = DockPanelBasePrivate::get(m_first)->m_dockingSize;
    QSize &second = DockPanelBasePrivate::get(m_second)->m_dockingSize;
    if (!m_horizontal) {
        const int total = first.width() + second.width() + w;
        int length = int(double(geometry.left() - bounds.left()) / double(bounds.width()) * total);
        // Right to left, the first panel is the one on the right, so the part left of the bar
        // belongs to the second. The example above then gives 200 - 50 - 4 = 146 to the first and
        // 50 to the second.
        if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
            length = total - length - w;
        first.setWidth(length);
        second.setWidth(total - length - w);
    } else {
        const int total = first.height() + second.height() + w;
        const int length = int(double(geometry.top() - bounds.top()) / double(bounds.height()) * total);
        first.setHeight(length);
        second.setHeight(total - length - w);
    }
}

DockPanelSplitter::DockPanelSplitter(DockSplitLayoutPanel *split, DockPanelBase *first, DockPanelBase *second,
                                     QWidget *parent)
    : QWidget(parent)
    , zvl_d_DockPanelSplitter(std::make_unique<DockPanelSplitterPrivate>())
{
    Q_D(DockPanelSplitter);
    d->q_ptr = this;
    d->m_split = split;
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::NoFocus);
    setPanels(first, second);
}

void DockPanelSplitter::setPanels(DockPanelBase *first, DockPanelBase *second)
{
    Q_D(DockPanelSplitter);
    d->m_first = first;
    d->m_second = second;
    // The split may have turned since the bar was made.
    const bool horizontal = !(d->m_split != nullptr && d->m_split->isHorizontal());
    // The attribute is still unset on the call from the constructor, so the cursor is set there
    // even when the direction equals the field's initial value.
    if (horizontal != d->m_horizontal || !testAttribute(Qt::WA_SetCursor)) {
        d->m_horizontal = horizontal;
        setCursor(horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
        update();
    }
}

// Defaulted here because the private class is complete in this file, which the unique pointer
// needs to delete it.
DockPanelSplitter::~DockPanelSplitter() = default;

DockSplitLayoutPanel *DockPanelSplitter::splitPanel() const
{
    Q_D(const DockPanelSplitter);
    return d->m_split.data();
}

DockPanelBase *DockPanelSplitter::firstPanel() const
{
    Q_D(const DockPanelSplitter);
    return d->m_first.data();
}

DockPanelBase *DockPanelSplitter::secondPanel() const
{
    Q_D(const DockPanelSplitter);
    return d->m_second.data();
}

bool DockPanelSplitter::isHorizontal() const
{
    Q_D(const DockPanelSplitter);
    return d->m_horizontal;
}

bool DockPanelSplitter::isPressed() const
{
    Q_D(const DockPanelSplitter);
    return d->m_pressPos != zvl_notPressed;
}

bool DockPanelSplitter::calcAllowedRect(QRect &allowed, QRect &bounds) const
{
    Q_D(const DockPanelSplitter);
    DockPanelHost *host = d->host();
    if (host == nullptr || d->m_first == nullptr || d->m_second == nullptr)
        return false;
    const int w = zvl_splitterWidth(host, this);
    const int m = host->minimumPaneLength();
    zvlMinMaxSize first;
    zvlMinMaxSize second;
    DockPanelBasePrivate::get(d->m_first)->getMinMaxData(first);
    DockPanelBasePrivate::get(d->m_second)->getMinMaxData(second);
    // The union also covers the bar between the panels.
    bounds = d->m_first->geometry().united(d->m_second->geometry());
    allowed = bounds;
    if (!d->m_horizontal) {
        allowed.setLeft(allowed.left() + qMax(m, first.minimumSize.width()));
        // QRect's right edge is inclusive, so the furthest place for the bar is one past this
        // value. For bounds 0 to 203, a bar of 4 and a second minimum of 30, this gives 203 - 34 =
        // 169; a bar at 170 ends at 173 and leaves 174 to 203, which is 30 pixels.
        allowed.setRight(allowed.right() - qMax(m, w + second.minimumSize.width()));
        // A maximum that reaches the pair's joint length cannot restrict the bar and is skipped.
        if (first.maximumSize.width() < bounds.width())
            allowed.setRight(qMin(allowed.right(), bounds.left() + first.maximumSize.width()));
        if (second.maximumSize.width() < bounds.width())
            allowed.setLeft(qMax(allowed.left(), bounds.right() - second.maximumSize.width() - w));
        return allowed.left() < allowed.right();
    }
    allowed.setTop(allowed.top() + qMax(m, first.minimumSize.height()));
    allowed.setBottom(allowed.bottom() - qMax(m, w + second.minimumSize.height()));
    if (first.maximumSize.height() < bounds.height())
        allowed.setBottom(qMin(allowed.bottom(), bounds.top() + first.maximumSize.height()));
    if (second.maximumSize.height() < bounds.height())
        allowed.setTop(qMax(allowed.top(), bounds.bottom() - second.maximumSize.height() - w));
    return allowed.top() < allowed.bottom();
}

bool DockPanelSplitter::event(QEvent *event)
{
    Q_D(DockPanelSplitter);
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
        d->m_hovered = event->type() == QEvent::HoverEnter;
        update();
    }
    return QWidget::event(event);
}

void DockPanelSplitter::mousePressEvent(QMouseEvent *event)
{
    Q_D(DockPanelSplitter);
    if (!(event->buttons() & Qt::LeftButton) || d->m_split == nullptr)
        return;
    d->m_allowed = QRect();
    d->m_bounds = QRect();
    // With no room to move, no press is recorded, and the moves that follow are ignored.
    if (!calcAllowedRect(d->m_allowed, d->m_bounds))
        return;
    d->m_pressPos = QCursor::pos();
    d->m_startGeometry = geometry();
    // The lengths shown now become the sizes the two panels ask for, so that
    // the first move starts from what the user sees.
    d->m_split->adjustDockingSize();
    grabMouse(cursor());
    update();
}

void DockPanelSplitter::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(DockPanelSplitter);
    if (!(event->buttons() & Qt::LeftButton) || !isPressed())
        return;
    // Measured from the press, not from the last move, so a pointer that overshoots a limit and
    // comes back meets the bar at the same spot again.
    const QPoint offset = QCursor::pos() - d->m_pressPos;
    if (offset.isNull() || !calcAllowedRect(d->m_allowed, d->m_bounds))
        return;
    QRect moved = geometry();
    if (!d->m_horizontal) {
        int left = qMin(d->m_startGeometry.left() + offset.x(), d->m_allowed.right() + 1);
        // The lower limit is applied last and therefore wins over the upper one.
        left = qMax(left, d->m_allowed.left());
        // A bar held against its limit, or moved across its own direction, costs no new layout.
        if (left == moved.left())
            return;
        moved.moveLeft(left);
    } else {
        int top = qMin(d->m_startGeometry.top() + offset.y(), d->m_allowed.bottom() + 1);
        top = qMax(top, d->m_allowed.top());
        if (top == moved.top())
            return;
        moved.moveTop(top);
    }
    d->reposition(moved, d->m_bounds);
    // Relaid at once, floating windows included: a bracket with nothing in
    // it recalculates the whole layout when it closes.
    if (DockPanelHost *host = d->host()) {
        host->beginUpdate();
        host->endUpdate();
    }
}

void DockPanelSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    Q_D(DockPanelSplitter);
    if (!isPressed())
        return;
    d->m_pressPos = zvl_notPressed;
    // Another widget may have taken the grab in the meantime, and that one is left alone.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    update();
}

void DockPanelSplitter::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    Q_D(DockPanelSplitter);
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // initFrom() fills in states from the widget itself; these three are cleared so that the bar's
    // own fields decide them.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_Horizontal);
    // Qt's styles read the flag as a splitter's orientation: set for panels
    // side by side, whose bar stands upright.
    if (!d->m_horizontal)
        option.state |= QStyle::State_Horizontal;
    if (d->m_hovered)
        option.state |= QStyle::State_MouseOver;
    if (isPressed())
        option.state |= QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
}
