// SPDX-License-Identifier: MIT
#include "scrollwidgetbar.h"
#include "scrollwidgetbar_p.h"

#include <QtCore/qpropertyanimation.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

// ---------------------------------------------------------------------------
// ScrollWidgetBarButton

ScrollWidgetBarButton::ScrollWidgetBarButton(AbstractScrollWidgetBar *bar)
    : QAbstractButton(bar)
{
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::NoFocus);
}

QSize ScrollWidgetBarButton::sizeHint() const
{
    const int side = style()->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, this);
    return QSize(side, side);
}

void ScrollWidgetBarButton::paintEvent(QPaintEvent *)
{
    auto *bar = qobject_cast<AbstractScrollWidgetBar *>(parentWidget());
    if (bar == nullptr)
        return;
    QPainter painter(this);
    QStyleOptionMenuItem option;
    option.initFrom(this);
    option.menuItemType = QStyleOptionMenuItem::Scroller;
    option.checkType = QStyleOptionMenuItem::NotCheckable;
    option.maxIconWidth = 0;
    option.reservedShortcutWidth = 0;
    option.state |= QStyle::State_Enabled;
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    const bool next = AbstractScrollWidgetBarPrivate::get(bar)->nextButton == this;
    if (next)
        option.state |= QStyle::State_DownArrow;
    if (bar->orientation() == Qt::Vertical) {
        style()->drawControl(QStyle::CE_MenuScroller, &option, &painter, this);
        return;
    }
    // Styles draw a menu scroller's arrow up or down only: a row scrolls
    // with the panel of one and arrows of its own that point along it.
    painter.fillRect(rect(), palette().brush(QPalette::Window));
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.state |= QStyle::State_Enabled;
    const int side = qMin(width(), height()) / 2;
    arrow.rect = QRect(0, 0, side, side);
    arrow.rect.moveCenter(rect().center());
    // The later items lie to the left of a mirrored row.
    const bool right = next != bar->isMirrored();
    style()->drawPrimitive(right ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft, &arrow, &painter,
                           this);
}

void ScrollWidgetBarButton::enterEvent(QEnterEvent *)
{
    update();
}

void ScrollWidgetBarButton::leaveEvent(QEvent *)
{
    update();
}

void ScrollWidgetBarButton::mouseMoveEvent(QMouseEvent *)
{
    update();
}

// ---------------------------------------------------------------------------
// AbstractScrollWidgetBar

AbstractScrollWidgetBar::AbstractScrollWidgetBar(QWidget *parent, Qt::Orientation orientation)
    : QWidget(parent)
    , d_ptr(new AbstractScrollWidgetBarPrivate)
{
    d_ptr->orientation = orientation;
    d_ptr->prevButton = new ScrollWidgetBarButton(this);
    d_ptr->nextButton = new ScrollWidgetBarButton(this);
    d_ptr->scrollAnimation = new QPropertyAnimation;
    d_ptr->scrollAnimation->setPropertyName("geometry");
    d_ptr->scrollAnimation->setDuration(150);
    d_ptr->scrollAnimation->setEasingCurve(QEasingCurve::InOutExpo);
    setFocusPolicy(Qt::WheelFocus);
    connect(d_ptr->prevButton, &QAbstractButton::clicked, this, &AbstractScrollWidgetBar::movePrev);
    connect(d_ptr->nextButton, &QAbstractButton::clicked, this, &AbstractScrollWidgetBar::moveNext);
    connect(d_ptr->scrollAnimation, &QAbstractAnimation::finished, this,
            &AbstractScrollWidgetBar::scrollAnimationFinished);
}

AbstractScrollWidgetBar::~AbstractScrollWidgetBar()
{
    delete d_ptr->scrollAnimation;
    d_ptr->scrollAnimation = nullptr;
    delete d_ptr->viewWidget;
    d_ptr->viewWidget = nullptr;
    delete d_ptr->prevButton;
    d_ptr->prevButton = nullptr;
    delete d_ptr->nextButton;
    d_ptr->nextButton = nullptr;
    delete d_ptr;
}

Qt::Orientation AbstractScrollWidgetBar::orientation() const
{
    return d_ptr->orientation;
}

void AbstractScrollWidgetBar::setOrientation(Qt::Orientation orientation)
{
    d_ptr->orientation = orientation;
}

bool AbstractScrollWidgetBar::scrollButtonsBeside() const
{
    return d_ptr->scrollButtonsBeside;
}

void AbstractScrollWidgetBar::setScrollButtonsBeside(bool beside)
{
    if (d_ptr->scrollButtonsBeside == beside)
        return;
    d_ptr->scrollButtonsBeside = beside;
    updateLayout();
}

QWidget *AbstractScrollWidgetBar::viewWidget() const
{
    if (d_ptr->viewWidget == nullptr) {
        d_ptr->viewWidget = const_cast<AbstractScrollWidgetBar *>(this)->createViewWidget();
        d_ptr->scrollAnimation->setTargetObject(d_ptr->viewWidget);
    }
    return d_ptr->viewWidget;
}

QWidget *AbstractScrollWidgetBar::createViewWidget()
{
    auto *view = new QWidget(this);
    view->setAttribute(Qt::WA_NoSystemBackground);
    return view;
}

int AbstractScrollWidgetBar::pageIndent() const
{
    if (d_ptr->pageIndent != -1)
        return d_ptr->pageIndent;
    return d_ptr->prevButton->sizeHint().height();
}

void AbstractScrollWidgetBar::setPageIndent(int indent)
{
    d_ptr->pageIndent = indent;
}

const QMargins &AbstractScrollWidgetBar::margins() const
{
    return d_ptr->margins;
}

void AbstractScrollWidgetBar::setMargins(const QMargins &margins)
{
    d_ptr->margins = margins;
}

int AbstractScrollWidgetBar::itemIndent() const
{
    return d_ptr->itemIndent;
}

void AbstractScrollWidgetBar::setItemIndent(int indent)
{
    d_ptr->itemIndent = indent;
}

void AbstractScrollWidgetBar::setAmimationSettings(int duration, const QEasingCurve &curve)
{
    d_ptr->scrollAnimation->setDuration(duration);
    d_ptr->scrollAnimation->setEasingCurve(curve);
}

int AbstractScrollWidgetBar::maxViewItemCount() const
{
    return d_ptr->maxViewItemCount;
}

void AbstractScrollWidgetBar::setMaxViewItemCount(int count)
{
    d_ptr->maxViewItemCount = count;
}

void AbstractScrollWidgetBar::setColumnStepping(int stepping)
{
    d_ptr->columnStepping = stepping;
}

void AbstractScrollWidgetBar::setArrowRoom(bool room)
{
    d_ptr->arrowRoom = room;
}

void AbstractScrollWidgetBar::setMirroredRightToLeft(bool mirrored)
{
    d_ptr->mirrorable = mirrored;
}

bool AbstractScrollWidgetBar::isMirrored() const
{
    return d_ptr->mirrorable && d_ptr->orientation == Qt::Horizontal && layoutDirection() == Qt::RightToLeft;
}

int AbstractScrollWidgetBar::viewLength() const
{
    const int count = getColumnCount();
    const QMargins &m = d_ptr->margins;
    const int all = calcColumnsLength(0, count - 1) + d_ptr->itemIndent * qMax(0, count - 1);
    return all + (d_ptr->orientation == Qt::Horizontal ? m.left() + m.right() : m.top() + m.bottom());
}

namespace
{
int arrowLength(const ScrollWidgetBarButton *button, Qt::Orientation orientation)
{
    const QSize hint = button->sizeHint();
    return orientation == Qt::Horizontal ? hint.width() : hint.height();
}
} // namespace

bool AbstractScrollWidgetBar::itemsOverflow() const
{
    const int count = getColumnCount();
    const QMargins &m = d_ptr->margins;
    const bool horizontal = d_ptr->orientation == Qt::Horizontal;
    const int all = calcColumnsLength(0, count - 1) + d_ptr->itemIndent * qMax(0, count - 1)
        + (horizontal ? m.left() + m.right() : m.top() + m.bottom());
    return all > (horizontal ? width() : height()) - 2 * pageIndent();
}

int AbstractScrollWidgetBar::leadingIndent() const
{
    if (!d_ptr->arrowRoom || d_ptr->scrollButtonsBeside || !itemsOverflow())
        return pageIndent();
    return qMax(pageIndent(), arrowLength(d_ptr->prevButton, d_ptr->orientation));
}

int AbstractScrollWidgetBar::trailingIndent() const
{
    if (!d_ptr->arrowRoom || !itemsOverflow())
        return pageIndent();
    int arrows = arrowLength(d_ptr->nextButton, d_ptr->orientation);
    if (d_ptr->scrollButtonsBeside)
        arrows += arrowLength(d_ptr->prevButton, d_ptr->orientation);
    return qMax(pageIndent(), arrows);
}

QColor AbstractScrollWidgetBar::getButtonColor() const
{
    return QColor();
}

QSize AbstractScrollWidgetBar::sizeHint() const
{
    const bool horizontal = d_ptr->orientation == Qt::Horizontal;
    int along = 0;
    int across = 0;
    const int count = getColumnCount();
    for (int i = 0; i < count; ++i) {
        const QSize size = getColumnSize(i);
        across = qMax(across, horizontal ? size.height() : size.width());
        if (d_ptr->maxViewItemCount < 1 || i < d_ptr->maxViewItemCount)
            along += (along > 0 ? d_ptr->itemIndent : 0) + (horizontal ? size.width() : size.height());
    }
    // A bar held to fewer items than it has shows that many whole items
    // between its arrows.
    if (d_ptr->arrowRoom && d_ptr->maxViewItemCount > 0 && count > d_ptr->maxViewItemCount) {
        const int prev = arrowLength(d_ptr->prevButton, d_ptr->orientation);
        const int next = arrowLength(d_ptr->nextButton, d_ptr->orientation);
        if (d_ptr->scrollButtonsBeside)
            along += pageIndent() + qMax(pageIndent(), prev + next);
        else
            along += qMax(pageIndent(), prev) + qMax(pageIndent(), next);
    } else {
        along += 2 * pageIndent();
    }
    const QMargins &m = d_ptr->margins;
    const QSize result = horizontal ? QSize(along, across) : QSize(across, along);
    return result + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int AbstractScrollWidgetBar::getColumnLength(int index) const
{
    const QSize size = getColumnSize(index);
    return d_ptr->orientation == Qt::Horizontal ? size.width() : size.height();
}

int AbstractScrollWidgetBar::calcColumnsLength(int from, int to) const
{
    int length = 0;
    for (int i = from; i <= to; ++i)
        length += getColumnLength(i);
    return length;
}

bool AbstractScrollWidgetBar::isColumnFirst(int index) const
{
    return index < d_ptr->firstColumn;
}

bool AbstractScrollWidgetBar::isColumnLast(int index) const
{
    return index > d_ptr->laidOutEndColumn;
}

int AbstractScrollWidgetBar::nextPageColumn(int index, bool backward) const
{
    int space = (d_ptr->orientation == Qt::Horizontal ? width() : height()) - leadingIndent() - trailingIndent();
    const int count = getColumnCount();
    bool first = true;
    while (space >= 0) {
        if (backward) {
            if (index <= 0)
                break;
        } else if (index >= count) {
            break;
        }
        space -= getColumnLength(index) + d_ptr->itemIndent;
        if (space < 0 && !first)
            break;
        index += backward ? -1 : 1;
        first = false;
    }
    return index;
}

int AbstractScrollWidgetBar::nextColumn(int index, bool backward) const
{
    if (d_ptr->columnStepping == 0)
        return nextPageColumn(index, backward);
    if (backward)
        return qMax(0, index - 1);
    return qMax(0, qMin(index + 1, getColumnCount() - 1));
}

QPoint AbstractScrollWidgetBar::getViewOffset() const
{
    const int first = d_ptr->firstColumn;
    const int offset = leadingIndent() - calcColumnsLength(0, first - 1) - d_ptr->itemIndent * first;
    // Mirrored, the view's right edge stands where its left one would.
    if (isMirrored())
        return QPoint(width() - offset - viewLength(), 0);
    return d_ptr->orientation == Qt::Horizontal ? QPoint(offset, 0) : QPoint(0, offset);
}

void AbstractScrollWidgetBar::startScrollAnimation()
{
    QWidget *view = viewWidget();
    const QRect start = view->geometry();
    // Items slide in and out under the arrows; the next rest masks again.
    view->clearMask();
    d_ptr->scrollAnimation->setStartValue(start);
    d_ptr->scrollAnimation->setEndValue(QRect(getViewOffset(), start.size()));
    d_ptr->scrollAnimation->start(QAbstractAnimation::KeepWhenStopped);
    updateLayout();
}

void AbstractScrollWidgetBar::updateLayout()
{
    const int count = getColumnCount();
    if (d_ptr->firstColumn < 0 || d_ptr->firstColumn >= count)
        d_ptr->firstColumn = 0;
    const bool canPrev = d_ptr->firstColumn > 0;
    const int end = nextPageColumn(d_ptr->firstColumn, false);
    d_ptr->laidOutFirstColumn = d_ptr->firstColumn;
    d_ptr->laidOutEndColumn = end;

    if (d_ptr->scrollAnimation->state() != QAbstractAnimation::Running) {
        QRect geometry(getViewOffset(), QSize());
        if (d_ptr->orientation == Qt::Horizontal)
            geometry.setSize(QSize(viewLength(), height()));
        else
            geometry.setSize(QSize(width(), viewLength()));
        QWidget *view = viewWidget();
        view->setGeometry(geometry);
        // At rest an overflowing row shows its whole items only: none
        // peeks out from under an arrow.
        if (itemsOverflow() && end > d_ptr->firstColumn) {
            const int first = d_ptr->firstColumn;
            const QMargins &m = d_ptr->margins;
            const bool horizontal = d_ptr->orientation == Qt::Horizontal;
            int start = (horizontal ? m.left() : m.top()) + calcColumnsLength(0, first - 1) + d_ptr->itemIndent * first;
            const int length = calcColumnsLength(first, end - 1) + d_ptr->itemIndent * (end - 1 - first);
            if (isMirrored())
                start = viewLength() - start - length;
            view->setMask(horizontal ? QRegion(start, 0, length, geometry.height())
                                     : QRegion(0, start, geometry.width(), length));
        } else {
            view->clearMask();
        }
    }

    const bool canNext = end < count;
    if (d_ptr->scrollButtonsBeside) {
        setTogetherButtonsVisible(canPrev || canNext, canPrev, canNext);
    } else {
        setPrevButtonVisible(canPrev, true);
        setNextButtonVisible(canNext, true);
    }
}

void AbstractScrollWidgetBar::ensureVisible(int index)
{
    const int first = d_ptr->laidOutFirstColumn;
    const int end = d_ptr->laidOutEndColumn;
    const int last = end > first ? end - 1 : end;
    if (first <= index && index <= last)
        return;
    moveTo(index);
}

void AbstractScrollWidgetBar::movePrev()
{
    // A disabled button (buttons beside, at the end of the row) stops
    // keys and wheel too.
    const ScrollWidgetBarButton *button = d_ptr->prevButton;
    if (button->isHidden() || !button->isEnabled() || d_ptr->scrollAnimation->state() == QAbstractAnimation::Running)
        return;
    d_ptr->firstColumn = nextColumn(d_ptr->firstColumn, true);
    startScrollAnimation();
}

void AbstractScrollWidgetBar::moveNext()
{
    // A disabled button (buttons beside, at the end of the row) stops
    // keys and wheel too.
    const ScrollWidgetBarButton *button = d_ptr->nextButton;
    if (button->isHidden() || !button->isEnabled() || d_ptr->scrollAnimation->state() == QAbstractAnimation::Running)
        return;
    d_ptr->firstColumn = nextColumn(d_ptr->firstColumn, false);
    startScrollAnimation();
}

void AbstractScrollWidgetBar::moveTo(int index)
{
    const int count = getColumnCount();
    if (index < 0 || index >= count)
        return;
    int page = 0;
    for (;;) {
        const int end = nextPageColumn(page, false);
        if (page <= index && index < end)
            break;
        if (page == end)
            return;
        const int next = nextColumn(page, false);
        // A column stepping bar stands still on its last column; the page
        // starting there holds every column still left.
        if (next == page)
            return;
        page = next;
    }
    if (page == d_ptr->firstColumn)
        return;
    d_ptr->firstColumn = page;
    startScrollAnimation();
}

void AbstractScrollWidgetBar::scrollAnimationFinished()
{
    updateLayout();
}

// Places a shown button: its own length along the bar, the bar's full size
// across it, aligned within the area.
static void placeButton(ScrollWidgetBarButton *button, Qt::Orientation orientation, const QSize &barSize,
                        const QRect &area, Qt::Alignment alignment, bool beside, bool enabled, bool mirrored)
{
    const bool horizontal = orientation == Qt::Horizontal;
    const int length = horizontal ? button->sizeHint().width() : button->sizeHint().height();
    const QSize size = horizontal ? QSize(length, barSize.height()) : QSize(barSize.width(), length);
    // Placed as in a left-to-right row, then mirrored with the row.
    const QRect place = QStyle::alignedRect(Qt::LeftToRight, alignment, size, area);
    button->setGeometry(
        QStyle::visualRect(mirrored ? Qt::RightToLeft : Qt::LeftToRight, QRect(QPoint(0, 0), barSize), place));
    button->raise();
    if (beside)
        button->setEnabled(enabled);
    button->show();
}

void AbstractScrollWidgetBar::setPrevButtonVisible(bool visible, bool enabled)
{
    ScrollWidgetBarButton *button = d_ptr->prevButton;
    if (!visible) {
        button->hide();
        return;
    }
    QRect area = rect();
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    if (d_ptr->scrollButtonsBeside) {
        // Just before the next button at the far end.
        const QSize nextHint = d_ptr->nextButton->sizeHint();
        if (d_ptr->orientation == Qt::Horizontal) {
            area.translate(-nextHint.width(), 0);
            alignment = Qt::AlignRight | Qt::AlignTop;
        } else {
            area.translate(0, -nextHint.height());
            alignment = Qt::AlignBottom;
        }
    }
    placeButton(button, d_ptr->orientation, size(), area, alignment, d_ptr->scrollButtonsBeside, enabled,
                isMirrored());
}

void AbstractScrollWidgetBar::setNextButtonVisible(bool visible, bool enabled)
{
    ScrollWidgetBarButton *button = d_ptr->nextButton;
    if (!visible) {
        button->hide();
        return;
    }
    const Qt::Alignment alignment
        = d_ptr->orientation == Qt::Horizontal ? (Qt::AlignRight | Qt::AlignTop) : (Qt::AlignLeft | Qt::AlignBottom);
    placeButton(button, d_ptr->orientation, size(), rect(), alignment, d_ptr->scrollButtonsBeside, enabled,
                isMirrored());
}

void AbstractScrollWidgetBar::setTogetherButtonsVisible(bool visible, bool prevEnabled, bool nextEnabled)
{
    setPrevButtonVisible(visible, prevEnabled);
    setNextButtonVisible(visible, nextEnabled);
}

void AbstractScrollWidgetBar::keyPressEvent(QKeyEvent *event)
{
    if (event->type() != QEvent::KeyPress) {
        event->ignore();
        return;
    }
    const bool horizontal = d_ptr->orientation == Qt::Horizontal;
    int key = event->key();
    // A mirrored row goes on to its later items leftwards.
    if (isMirrored() && (key == Qt::Key_Left || key == Qt::Key_Right))
        key = key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
    if ((key == Qt::Key_Left && horizontal) || (key == Qt::Key_Up && !horizontal))
        movePrev();
    else if ((key == Qt::Key_Right && horizontal) || (key == Qt::Key_Down && !horizontal))
        moveNext();
    else
        event->ignore();
}

void AbstractScrollWidgetBar::wheelEvent(QWheelEvent *event)
{
    event->ignore();
    const QPoint angle = event->angleDelta();
    int delta = 0;
    if (qAbs(angle.x()) > qAbs(angle.y()))
        delta = angle.x();
    else if (angle.x() != 0 && d_ptr->orientation == Qt::Horizontal)
        return;
    else
        delta = angle.y();
    if (delta < 0)
        moveNext();
    else
        movePrev();
    if (!d_ptr->prevButton->isHidden() || !d_ptr->nextButton->isHidden())
        event->accept();
}

void AbstractScrollWidgetBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayout();
}

void AbstractScrollWidgetBar::paintEvent(QPaintEvent *)
{ }

// ---------------------------------------------------------------------------
// ScrollWidgetBar

ScrollWidgetBar::ScrollWidgetBar(QWidget *parent, Qt::Orientation orientation)
    : AbstractScrollWidgetBar(parent, orientation)
    , d_ptr(new ScrollWidgetBarPrivate)
{ }

ScrollWidgetBar::~ScrollWidgetBar()
{
    // The view (and the listed widgets in it) dies in the base destructor,
    // after this part of the bar is gone: stop listening first.
    for (QWidget *widget : std::as_const(d_ptr->widgets))
        disconnect(widget, &QObject::destroyed, this, nullptr);
    delete d_ptr;
    d_ptr = nullptr;
}

void ScrollWidgetBar::addWidget(QWidget *widget)
{
    if (widget == nullptr)
        return;
    beginUpdate();
    widget->setParent(viewWidget());
    d_ptr->widgets.append(widget);
    // A widget deleted while listed must leave the list before the next layout.
    connect(widget, &QObject::destroyed, this, &ScrollWidgetBar::widgetDestroyed, Qt::UniqueConnection);
    endUpdate();
}

void ScrollWidgetBar::removeWidget(QWidget *widget)
{
    beginUpdate();
    const qsizetype index = d_ptr->widgets.indexOf(widget);
    if (index >= 0) {
        d_ptr->widgets.removeAt(index);
        if (!d_ptr->widgets.contains(widget))
            disconnect(widget, &QObject::destroyed, this, nullptr);
    }
    endUpdate();
}

void ScrollWidgetBar::widgetDestroyed(QObject *object)
{
    d_ptr->widgets.removeIf([object](QWidget *w) { return static_cast<QObject *>(w) == object; });
}

QWidget *ScrollWidgetBar::getWidget(int index) const
{
    if (index < 0 || index >= d_ptr->widgets.size())
        return nullptr;
    return d_ptr->widgets.at(index);
}

int ScrollWidgetBar::getWidgetCount() const
{
    return int(d_ptr->widgets.size());
}

void ScrollWidgetBar::beginUpdate()
{
    ++d_ptr->updateCount;
}

void ScrollWidgetBar::endUpdate()
{
    if (d_ptr->updateCount <= 0)
        return;
    if (d_ptr->updateCount-- == 1)
        updateItemsLayout();
}

bool ScrollWidgetBar::isUpdating() const
{
    return d_ptr->updateCount > 0;
}

int ScrollWidgetBar::getColumnCount() const
{
    return getWidgetCount();
}

QSize ScrollWidgetBar::getColumnSize(int index) const
{
    const QWidget *widget = getWidget(index);
    return widget != nullptr ? widget->sizeHint() : QSize();
}

int ScrollWidgetBar::getColumnIndex(QWidget *widget) const
{
    return int(d_ptr->widgets.indexOf(widget));
}

void ScrollWidgetBar::updateItemsLayout()
{
    if (isUpdating())
        return;
    const QMargins &m = margins();
    const bool horizontal = orientation() == Qt::Horizontal;
    const bool mirrored = isMirrored();
    const int length = viewLength();
    int x = 0;
    int y = 0;
    for (QWidget *widget : std::as_const(d_ptr->widgets)) {
        if (widget->isHidden())
            continue;
        const QSize size = widget->sizeHint();
        QRect place(QPoint(x + m.left(), y + m.top()), size);
        if (mirrored)
            place.moveLeft(length - place.left() - size.width());
        widget->setGeometry(place);
        if (horizontal)
            x += size.width() + itemIndent();
        else
            y += size.height() + itemIndent();
    }
}

bool ScrollWidgetBar::focusNextPrevChild(bool next)
{
    const int count = getWidgetCount();
    const int index = getColumnIndex(focusWidget());
    int target = index >= 0 ? index + (next ? 1 : -1) : (next ? 0 : count - 1);
    if (target < 0 || target >= count)
        return QWidget::focusNextPrevChild(next);
    QWidget *widget = d_ptr->widgets.at(target);
    widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    ensureVisible(getColumnIndex(widget));
    return true;
}
