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
    // Tracking makes move events arrive with no button held, so hovering repaints the arrow.
    // Refusing focus leaves the keyboard with the widget that had it when an arrow is clicked.
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::NoFocus);
}

QSize ScrollWidgetBarButton::sizeHint() const
{
    // The side is the style's menu scroller height, and the button is square, so one number serves
    // rows and columns alike. It also becomes the bar's default page indent.
    const int side = style()->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, this);
    return QSize(side, side);
}

void ScrollWidgetBarButton::paintEvent(QPaintEvent *)
{
    // The arrow's direction depends on the bar's orientation and mirroring, so a button whose
    // parent is not such a bar paints nothing.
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
    // Both arrows share this class; a button learns which one it is by comparing itself with the
    // bar's next button. Without the down arrow state the style draws an upward one.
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
    // A button of 16 by 40 gets an arrow of 8 by 8 in its middle.
    const int side = qMin(width(), height()) / 2;
    arrow.rect = QRect(0, 0, side, side);
    arrow.rect.moveCenter(rect().center());
    // The later items lie to the left of a mirrored row.
    const bool right = next != bar->isMirrored();
    // The two flags cancel out: the next button of a mirrored row has both set, so it points left,
    // while its previous button points right.
    style()->drawPrimitive(right ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft, &arrow, &painter,
                           this);
}

void ScrollWidgetBarButton::enterEvent(QEnterEvent *)
{
    // Hover is part of the style option that initFrom fills in, so a repaint is all that entering,
    // leaving or moving has to ask for.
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
    , zvl_d_AbstractScrollWidgetBar(new AbstractScrollWidgetBarPrivate)
{
    Q_D(AbstractScrollWidgetBar);
    d->orientation = orientation;
    d->prevButton = new ScrollWidgetBarButton(this);
    d->nextButton = new ScrollWidgetBarButton(this);
    // The animation starts without a target. The view comes from a virtual method, and a call from
    // this constructor would not reach a derived override, so viewWidget() creates the view and
    // sets the target on first use.
    d->scrollAnimation = new QPropertyAnimation;
    d->scrollAnimation->setPropertyName("geometry");
    d->scrollAnimation->setDuration(150);
    d->scrollAnimation->setEasingCurve(QEasingCurve::InOutExpo);
    // Focus by click, Tab or wheel is what lets the arrow keys reach keyPressEvent.
    setFocusPolicy(Qt::WheelFocus);
    connect(d->prevButton, &QAbstractButton::clicked, this, &AbstractScrollWidgetBar::movePrev);
    connect(d->nextButton, &QAbstractButton::clicked, this, &AbstractScrollWidgetBar::moveNext);
    connect(d->scrollAnimation, &QAbstractAnimation::finished, this,
            &AbstractScrollWidgetBar::scrollAnimationFinished);
}

AbstractScrollWidgetBar::~AbstractScrollWidgetBar()
{
    Q_D(AbstractScrollWidgetBar);
    // The animation has no parent, so it must be deleted by hand, and it goes before the view
    // whose geometry it drives. The view may still be null here if nobody asked for it, which
    // delete accepts.
    delete d->scrollAnimation;
    d->scrollAnimation = nullptr;
    delete d->viewWidget;
    d->viewWidget = nullptr;
    delete d->prevButton;
    d->prevButton = nullptr;
    delete d->nextButton;
    d->nextButton = nullptr;
}

Qt::Orientation AbstractScrollWidgetBar::orientation() const
{
    Q_D(const AbstractScrollWidgetBar);
    return d->orientation;
}

void AbstractScrollWidgetBar::setOrientation(Qt::Orientation orientation)
{
    Q_D(AbstractScrollWidgetBar);
    // Only the value is stored. Like the indents and margins below, it shows at the next
    // updateLayout(), whereas setScrollButtonsBeside() lays out at once.
    d->orientation = orientation;
}

bool AbstractScrollWidgetBar::scrollButtonsBeside() const
{
    Q_D(const AbstractScrollWidgetBar);
    return d->scrollButtonsBeside;
}

void AbstractScrollWidgetBar::setScrollButtonsBeside(bool beside)
{
    Q_D(AbstractScrollWidgetBar);
    if (d->scrollButtonsBeside == beside)
        return;
    d->scrollButtonsBeside = beside;
    updateLayout();
}

QWidget *AbstractScrollWidgetBar::viewWidget() const
{
    Q_D(const AbstractScrollWidgetBar);
    // Every use of the view goes through here, so the animation has its target before the first
    // slide starts.
    if (d->viewWidget == nullptr) {
        d->viewWidget = const_cast<AbstractScrollWidgetBar *>(this)->createViewWidget();
        d->scrollAnimation->setTargetObject(d->viewWidget);
    }
    return d->viewWidget;
}

QWidget *AbstractScrollWidgetBar::createViewWidget()
{
    auto *view = new QWidget(this);
    view->setAttribute(Qt::WA_NoSystemBackground);
    return view;
}

int AbstractScrollWidgetBar::pageIndent() const
{
    Q_D(const AbstractScrollWidgetBar);
    // -1 means that no indent was set; 0 is a real indent that puts the items flush with the bar's
    // edge.
    if (d->pageIndent != -1)
        return d->pageIndent;
    return d->prevButton->sizeHint().height();
}

void AbstractScrollWidgetBar::setPageIndent(int indent)
{
    Q_D(AbstractScrollWidgetBar);
    d->pageIndent = indent;
}

const QMargins &AbstractScrollWidgetBar::margins() const
{
    Q_D(const AbstractScrollWidgetBar);
    return d->margins;
}

void AbstractScrollWidgetBar::setMargins(const QMargins &margins)
{
    Q_D(AbstractScrollWidgetBar);
    d->margins = margins;
}

int AbstractScrollWidgetBar::itemIndent() const
{
    Q_D(const AbstractScrollWidgetBar);
    return d->itemIndent;
}

void AbstractScrollWidgetBar::setItemIndent(int indent)
{
    Q_D(AbstractScrollWidgetBar);
    d->itemIndent = indent;
}

void AbstractScrollWidgetBar::setAmimationSettings(int duration, const QEasingCurve &curve)
{
    Q_D(AbstractScrollWidgetBar);
    d->scrollAnimation->setDuration(duration);
    d->scrollAnimation->setEasingCurve(curve);
}

int AbstractScrollWidgetBar::maxViewItemCount() const
{
    Q_D(const AbstractScrollWidgetBar);
    return d->maxViewItemCount;
}

void AbstractScrollWidgetBar::setMaxViewItemCount(int count)
{
    Q_D(AbstractScrollWidgetBar);
    d->maxViewItemCount = count;
}

void AbstractScrollWidgetBar::setColumnStepping(int stepping)
{
    Q_D(AbstractScrollWidgetBar);
    d->columnStepping = stepping;
}

void AbstractScrollWidgetBar::setArrowRoom(bool room)
{
    Q_D(AbstractScrollWidgetBar);
    d->arrowRoom = room;
}

void AbstractScrollWidgetBar::setMirroredRightToLeft(bool mirrored)
{
    Q_D(AbstractScrollWidgetBar);
    d->mirrorable = mirrored;
}

bool AbstractScrollWidgetBar::isMirrored() const
{
    Q_D(const AbstractScrollWidgetBar);
    // All three must hold, so a vertical bar is never mirrored, whatever its layout direction.
    return d->mirrorable && d->orientation == Qt::Horizontal && layoutDirection() == Qt::RightToLeft;
}

int AbstractScrollWidgetBar::viewLength() const
{
    Q_D(const AbstractScrollWidgetBar);
    const int count = getColumnCount();
    const QMargins &m = d->margins;
    // Gaps lie only between columns: three columns of 50 with gaps of 4 and margins of 5 at each
    // end give 150 + 8 + 10 = 168. The qMax keeps an empty bar from counting a negative gap.
    const int all = calcColumnsLength(0, count - 1) + d->itemIndent * qMax(0, count - 1);
    return all + (d->orientation == Qt::Horizontal ? m.left() + m.right() : m.top() + m.bottom());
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
    Q_D(const AbstractScrollWidgetBar);
    const int count = getColumnCount();
    const QMargins &m = d->margins;
    const bool horizontal = d->orientation == Qt::Horizontal;
    const int all = calcColumnsLength(0, count - 1) + d->itemIndent * qMax(0, count - 1)
        + (horizontal ? m.left() + m.right() : m.top() + m.bottom());
    // The room is measured with the plain page indent, not with leadingIndent() and
    // trailingIndent(): both of these call this method, so using them here would recurse without
    // end.
    return all > (horizontal ? width() : height()) - 2 * pageIndent();
}

int AbstractScrollWidgetBar::leadingIndent() const
{
    Q_D(const AbstractScrollWidgetBar);
    // With both buttons beside each other at the far end, no arrow covers the front, so the page
    // indent is enough there even when the items overflow.
    if (!d->arrowRoom || d->scrollButtonsBeside || !itemsOverflow())
        return pageIndent();
    return qMax(pageIndent(), arrowLength(d->prevButton, d->orientation));
}

int AbstractScrollWidgetBar::trailingIndent() const
{
    Q_D(const AbstractScrollWidgetBar);
    if (!d->arrowRoom || !itemsOverflow())
        return pageIndent();
    // The far end holds one arrow, or both when they stand beside each other. With arrows of 16
    // and no page indent, the room kept is 16 or 32.
    int arrows = arrowLength(d->nextButton, d->orientation);
    if (d->scrollButtonsBeside)
        arrows += arrowLength(d->prevButton, d->orientation);
    return qMax(pageIndent(), arrows);
}

QColor AbstractScrollWidgetBar::getButtonColor() const
{
    return QColor();
}

QSize AbstractScrollWidgetBar::sizeHint() const
{
    Q_D(const AbstractScrollWidgetBar);
    const bool horizontal = d->orientation == Qt::Horizontal;
    int along = 0;
    int across = 0;
    const int count = getColumnCount();
    for (int i = 0; i < count; ++i) {
        const QSize size = getColumnSize(i);
        // The thickness takes in every column, also those past the item limit, so that a thick
        // item scrolled in later still fits. The length below counts only the items within the
        // limit; a limit under 1 means none.
        across = qMax(across, horizontal ? size.height() : size.width());
        if (d->maxViewItemCount < 1 || i < d->maxViewItemCount)
            along += (along > 0 ? d->itemIndent : 0) + (horizontal ? size.width() : size.height());
    }
    // A bar held to fewer items than it has shows that many whole items
    // between its arrows.
    if (d->arrowRoom && d->maxViewItemCount > 0 && count > d->maxViewItemCount) {
        // This repeats the sums of leadingIndent() and trailingIndent() as they are for an
        // overflowing bar. Those methods look at the bar's present size, which a size hint must
        // not depend on. With a page indent of 10 and arrows of 16, it adds 10 + 32 for buttons
        // beside each other, otherwise 16 + 16.
        const int prev = arrowLength(d->prevButton, d->orientation);
        const int next = arrowLength(d->nextButton, d->orientation);
        if (d->scrollButtonsBeside)
            along += pageIndent() + qMax(pageIndent(), prev + next);
        else
            along += qMax(pageIndent(), prev) + qMax(pageIndent(), next);
    } else {
        along += 2 * pageIndent();
    }
    const QMargins &m = d->margins;
    const QSize result = horizontal ? QSize(along, across) : QSize(across, along);
    return result + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int AbstractScrollWidgetBar::getColumnLength(int index) const
{
    Q_D(const AbstractScrollWidgetBar);
    const QSize size = getColumnSize(index);
    return d->orientation == Qt::Horizontal ? size.width() : size.height();
}

int AbstractScrollWidgetBar::calcColumnsLength(int from, int to) const
{
    int length = 0;
    // Both ends are included and gaps are not; callers add the gaps themselves. An empty range
    // such as 0 to -1 gives 0, which callers rely on for the first column and for an empty bar.
    for (int i = from; i <= to; ++i)
        length += getColumnLength(i);
    return length;
}

bool AbstractScrollWidgetBar::isColumnFirst(int index) const
{
    Q_D(const AbstractScrollWidgetBar);
    // True for columns scrolled off before the first shown one, not for that one itself.
    return index < d->firstColumn;
}

bool AbstractScrollWidgetBar::isColumnLast(int index) const
{
    Q_D(const AbstractScrollWidgetBar);
    return index > d->laidOutEndColumn;
}

int AbstractScrollWidgetBar::nextPageColumn(int index, bool backward) const
{
    Q_D(const AbstractScrollWidgetBar);
    // Walks from the given column until the room between the indents is used up. Going forward,
    // the result is one past the last column that fits: with room for 100 and columns of 30
    // without gaps, column 0 gives 3. Going backward, column 6 gives 3. A bar with less room than
    // its indents returns the index unchanged, which callers must expect.
    int space = (d->orientation == Qt::Horizontal ? width() : height()) - leadingIndent() - trailingIndent();
    const int count = getColumnCount();
    bool first = true;
    while (space >= 0) {
        if (backward) {
            if (index <= 0)
                break;
        } else if (index >= count) {
            break;
        }
        space -= getColumnLength(index) + d->itemIndent;
        // The first column counts even when it is longer than the room; otherwise paging would
        // stand still in front of it.
        if (space < 0 && !first)
            break;
        index += backward ? -1 : 1;
        first = false;
    }
    return index;
}

int AbstractScrollWidgetBar::nextColumn(int index, bool backward) const
{
    Q_D(const AbstractScrollWidgetBar);
    // A stepping of zero turns whole pages; any other value moves by one column, whatever its
    // size.
    if (d->columnStepping == 0)
        return nextPageColumn(index, backward);
    if (backward)
        return qMax(0, index - 1);
    // The inner bound stops at the last column. The outer one matters for an empty bar, where the
    // last index would be -1.
    return qMax(0, qMin(index + 1, getColumnCount() - 1));
}

QPoint AbstractScrollWidgetBar::getViewOffset() const
{
    Q_D(const AbstractScrollWidgetBar);
    const int first = d->firstColumn;
    // Places the view so that the first shown column starts behind the leading indent: with an
    // indent of 16, columns of 50, gaps of 4 and column 2 first, the offset is 16 - 100 - 8 = -92.
    // In a mirrored row 120 wide with a view of 168, x becomes 120 + 92 - 168 = 44.
    const int offset = leadingIndent() - calcColumnsLength(0, first - 1) - d->itemIndent * first;
    // Mirrored, the view's right edge stands where its left one would.
    if (isMirrored())
        return QPoint(width() - offset - viewLength(), 0);
    return d->orientation == Qt::Horizontal ? QPoint(offset, 0) : QPoint(0, offset);
}

void AbstractScrollWidgetBar::startScrollAnimation()
{
    Q_D(AbstractScrollWidgetBar);
    // The caller has already set the new first column. The slide runs from wherever the view
    // stands now to the offset for that column, and the size stays the same.
    QWidget *view = viewWidget();
    const QRect start = view->geometry();
    // Items slide in and out under the arrows; the next rest masks again.
    view->clearMask();
    d->scrollAnimation->setStartValue(start);
    d->scrollAnimation->setEndValue(QRect(getViewOffset(), start.size()));
    // The one animation object is reused for every slide, so it must outlive its end.
    d->scrollAnimation->start(QAbstractAnimation::KeepWhenStopped);
    // While the slide runs, this leaves the view alone and only brings the arrows and the recorded
    // column range up to the destination.
    updateLayout();
}

void AbstractScrollWidgetBar::updateLayout()
{
    Q_D(AbstractScrollWidgetBar);
    const int count = getColumnCount();
    // The columns may have become fewer since the last layout; the bar then goes back to its
    // start. An empty bar also ends up at 0.
    if (d->firstColumn < 0 || d->firstColumn >= count)
        d->firstColumn = 0;
    const bool canPrev = d->firstColumn > 0;
    const int end = nextPageColumn(d->firstColumn, false);
    // ensureVisible() judges by this range, so it knows only what the latest layout showed. The
    // end is one past the last shown column.
    d->laidOutFirstColumn = d->firstColumn;
    d->laidOutEndColumn = end;

    // A running slide owns the view's geometry; setting it here would make the view jump to the
    // end. The finished signal calls this method again to set the resting geometry and mask.
    if (d->scrollAnimation->state() != QAbstractAnimation::Running) {
        QRect geometry(getViewOffset(), QSize());
        if (d->orientation == Qt::Horizontal)
            geometry.setSize(QSize(viewLength(), height()));
        else
            geometry.setSize(QSize(width(), viewLength()));
        QWidget *view = viewWidget();
        view->setGeometry(geometry);
        // At rest an overflowing row shows its whole items only: none
        // peeks out from under an arrow.
        if (itemsOverflow() && end > d->firstColumn) {
            // The mask is in view coordinates. With a margin of 5, columns of 50 and gaps of 4,
            // showing columns 1 and 2 starts at 5 + 50 + 4 = 59 and is 104 long. Mirrored in a
            // view of 276, it starts at 276 - 59 - 104 = 113. The check above that at least one
            // column is shown keeps the length from going negative.
            const int first = d->firstColumn;
            const QMargins &m = d->margins;
            const bool horizontal = d->orientation == Qt::Horizontal;
            int start = (horizontal ? m.left() : m.top()) + calcColumnsLength(0, first - 1) + d->itemIndent * first;
            const int length = calcColumnsLength(first, end - 1) + d->itemIndent * (end - 1 - first);
            if (isMirrored())
                start = viewLength() - start - length;
            view->setMask(horizontal ? QRegion(start, 0, length, geometry.height())
                                     : QRegion(0, start, geometry.width(), length));
        } else {
            view->clearMask();
        }
    }

    const bool canNext = end < count;
    // Buttons beside each other appear and vanish as a pair, with the one that leads nowhere
    // disabled. Separate buttons are hidden one by one instead.
    if (d->scrollButtonsBeside) {
        setTogetherButtonsVisible(canPrev || canNext, canPrev, canNext);
    } else {
        setPrevButtonVisible(canPrev, true);
        setNextButtonVisible(canNext, true);
    }
}

void AbstractScrollWidgetBar::ensureVisible(int index)
{
    Q_D(AbstractScrollWidgetBar);
    const int first = d->laidOutFirstColumn;
    const int end = d->laidOutEndColumn;
    // If no column fits, end equals first, and the first column alone then counts as shown.
    const int last = end > first ? end - 1 : end;
    if (first <= index && index <= last)
        return;
    moveTo(index);
}

void AbstractScrollWidgetBar::movePrev()
{
    Q_D(AbstractScrollWidgetBar);
    // A disabled button (buttons beside, at the end of the row) stops
    // keys and wheel too.
    const ScrollWidgetBarButton *button = d->prevButton;
    // The button's state from the last layout doubles as the check that there is something to
    // scroll to, so clicks, keys and wheel share one rule. Input during a slide is dropped, not
    // queued.
    if (button->isHidden() || !button->isEnabled() || d->scrollAnimation->state() == QAbstractAnimation::Running)
        return;
    d->firstColumn = nextColumn(d->firstColumn, true);
    startScrollAnimation();
}

void AbstractScrollWidgetBar::moveNext()
{
    Q_D(AbstractScrollWidgetBar);
    // A disabled button (buttons beside, at the end of the row) stops
    // keys and wheel too.
    const ScrollWidgetBarButton *button = d->nextButton;
    if (button->isHidden() || !button->isEnabled() || d->scrollAnimation->state() == QAbstractAnimation::Running)
        return;
    // In page mode this lands on the first column that did not fit, so no column is skipped
    // between pages.
    d->firstColumn = nextColumn(d->firstColumn, false);
    startScrollAnimation();
}

void AbstractScrollWidgetBar::moveTo(int index)
{
    Q_D(AbstractScrollWidgetBar);
    const int count = getColumnCount();
    if (index < 0 || index >= count)
        return;
    // Searches from column 0, so a paging bar stops only where turning pages from the start would.
    // With three columns to a page, column 7 leads to the page starting at 6; a stepping bar stops
    // at 5, the first start that shows it. Unlike movePrev() and moveNext(), this does not wait
    // for a running slide.
    int page = 0;
    for (;;) {
        const int end = nextPageColumn(page, false);
        if (page <= index && index < end)
            break;
        // No column fits, so in page mode the search would never advance.
        if (page == end)
            return;
        const int next = nextColumn(page, false);
        // A column stepping bar stands still on its last column; the page
        // starting there holds every column still left.
        if (next == page)
            return;
        page = next;
    }
    if (page == d->firstColumn)
        return;
    d->firstColumn = page;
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
    // visualRect flips the place within the whole bar: in a row 200 wide, a button of 16 at x 184
    // moves to x 0 when mirrored.
    button->setGeometry(
        QStyle::visualRect(mirrored ? Qt::RightToLeft : Qt::LeftToRight, QRect(QPoint(0, 0), barSize), place));
    // The view is created after the buttons, and a later child stacks above earlier ones, so the
    // arrow has to be lifted over it.
    button->raise();
    if (beside)
        button->setEnabled(enabled);
    button->show();
}

void AbstractScrollWidgetBar::setPrevButtonVisible(bool visible, bool enabled)
{
    Q_D(AbstractScrollWidgetBar);
    ScrollWidgetBarButton *button = d->prevButton;
    if (!visible) {
        button->hide();
        return;
    }
    QRect area = rect();
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    if (d->scrollButtonsBeside) {
        // Just before the next button at the far end.
        const QSize nextHint = d->nextButton->sizeHint();
        if (d->orientation == Qt::Horizontal) {
            // Shifting the area by the next button's width keeps the two from overlapping: in a
            // row 200 wide with buttons of 16, next stands at 184 and this one at 168.
            area.translate(-nextHint.width(), 0);
            alignment = Qt::AlignRight | Qt::AlignTop;
        } else {
            area.translate(0, -nextHint.height());
            alignment = Qt::AlignBottom;
        }
    }
    placeButton(button, d->orientation, size(), area, alignment, d->scrollButtonsBeside, enabled,
                isMirrored());
}

void AbstractScrollWidgetBar::setNextButtonVisible(bool visible, bool enabled)
{
    Q_D(AbstractScrollWidgetBar);
    ScrollWidgetBarButton *button = d->nextButton;
    if (!visible) {
        button->hide();
        return;
    }
    // The far end is given as in a left-to-right row; placeButton() does the mirroring, so doing
    // it here too would cancel it out.
    const Qt::Alignment alignment
        = d->orientation == Qt::Horizontal ? (Qt::AlignRight | Qt::AlignTop) : (Qt::AlignLeft | Qt::AlignBottom);
    placeButton(button, d->orientation, size(), rect(), alignment, d->scrollButtonsBeside, enabled,
                isMirrored());
}

void AbstractScrollWidgetBar::setTogetherButtonsVisible(bool visible, bool prevEnabled, bool nextEnabled)
{
    setPrevButtonVisible(visible, prevEnabled);
    setNextButtonVisible(visible, nextEnabled);
}

void AbstractScrollWidgetBar::keyPressEvent(QKeyEvent *event)
{
    Q_D(AbstractScrollWidgetBar);
    if (event->type() != QEvent::KeyPress) {
        event->ignore();
        return;
    }
    const bool horizontal = d->orientation == Qt::Horizontal;
    int key = event->key();
    // A mirrored row goes on to its later items leftwards.
    if (isMirrored() && (key == Qt::Key_Left || key == Qt::Key_Right))
        key = key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
    // Only keys along the bar scroll it. The others, also the arrow keys across it, are ignored so
    // that the parent widget can have them.
    if ((key == Qt::Key_Left && horizontal) || (key == Qt::Key_Up && !horizontal))
        movePrev();
    else if ((key == Qt::Key_Right && horizontal) || (key == Qt::Key_Down && !horizontal))
        moveNext();
    else
        event->ignore();
}

void AbstractScrollWidgetBar::wheelEvent(QWheelEvent *event)
{
    Q_D(AbstractScrollWidgetBar);
    // Ignored first and accepted at the end only if an arrow shows, so that a bar with nothing to
    // scroll leaves the wheel to its parent.
    event->ignore();
    const QPoint angle = event->angleDelta();
    int delta = 0;
    // The stronger axis decides, in a column as well. A mostly vertical turn with some sideways
    // part, such as 30 by 120, is dropped by a row, while a purely vertical one scrolls it.
    if (qAbs(angle.x()) > qAbs(angle.y()))
        delta = angle.x();
    else if (angle.x() != 0 && d->orientation == Qt::Horizontal)
        return;
    else
        delta = angle.y();
    if (delta < 0)
        moveNext();
    else
        movePrev();
    if (!d->prevButton->isHidden() || !d->nextButton->isHidden())
        event->accept();
}

void AbstractScrollWidgetBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayout();
}

// The bar draws nothing itself; what shows comes from the view and the buttons, which are widgets
// of their own.
void AbstractScrollWidgetBar::paintEvent(QPaintEvent *)
{ }

// ---------------------------------------------------------------------------
// ScrollWidgetBar

ScrollWidgetBar::ScrollWidgetBar(QWidget *parent, Qt::Orientation orientation)
    : AbstractScrollWidgetBar(parent, orientation)
    , zvl_d_ScrollWidgetBar(new ScrollWidgetBarPrivate)
{ }

ScrollWidgetBar::~ScrollWidgetBar()
{
    Q_D(ScrollWidgetBar);
    // The view (and the listed widgets in it) dies in the base destructor,
    // after this part of the bar is gone: stop listening first.
    for (QWidget *widget : std::as_const(d->widgets))
        disconnect(widget, &QObject::destroyed, this, nullptr);
}

void ScrollWidgetBar::addWidget(QWidget *widget)
{
    Q_D(ScrollWidgetBar);
    if (widget == nullptr)
        return;
    // The bracket holds back the layout until the widget is in the list, and within a caller's own
    // bracket until that one ends.
    beginUpdate();
    widget->setParent(viewWidget());
    // The same widget may be listed twice and then fills two columns; the unique connection below
    // still reports its end once.
    d->widgets.append(widget);
    // A widget deleted while listed must leave the list before the next layout.
    connect(widget, &QObject::destroyed, this, &ScrollWidgetBar::widgetDestroyed, Qt::UniqueConnection);
    endUpdate();
}

void ScrollWidgetBar::removeWidget(QWidget *widget)
{
    Q_D(ScrollWidgetBar);
    beginUpdate();
    const qsizetype index = d->widgets.indexOf(widget);
    if (index >= 0) {
        // Only one listing goes, and the signal stays connected while another remains. The widget
        // keeps the view as its parent, so it is still deleted with the bar unless the caller
        // takes it away.
        d->widgets.removeAt(index);
        if (!d->widgets.contains(widget))
            disconnect(widget, &QObject::destroyed, this, nullptr);
    }
    endUpdate();
}

void ScrollWidgetBar::widgetDestroyed(QObject *object)
{
    Q_D(ScrollWidgetBar);
    // By the time of this signal the widget is a bare QObject, so its address is compared and
    // nothing in it is used. Every listing of it goes at once.
    d->widgets.removeIf([object](QWidget *w) { return static_cast<QObject *>(w) == object; });
}

QWidget *ScrollWidgetBar::getWidget(int index) const
{
    Q_D(const ScrollWidgetBar);
    if (index < 0 || index >= d->widgets.size())
        return nullptr;
    return d->widgets.at(index);
}

int ScrollWidgetBar::getWidgetCount() const
{
    Q_D(const ScrollWidgetBar);
    return int(d->widgets.size());
}

void ScrollWidgetBar::beginUpdate()
{
    Q_D(ScrollWidgetBar);
    ++d->updateCount;
}

void ScrollWidgetBar::endUpdate()
{
    Q_D(ScrollWidgetBar);
    // An endUpdate() without its beginUpdate() does nothing, so the count never drops below zero.
    if (d->updateCount <= 0)
        return;
    // Pairs nest, and only the outermost lays out. The count is lowered before the call, because
    // updateItemsLayout() returns early while it is above zero.
    if (d->updateCount-- == 1)
        updateItemsLayout();
}

bool ScrollWidgetBar::isUpdating() const
{
    Q_D(const ScrollWidgetBar);
    return d->updateCount > 0;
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
    Q_D(const ScrollWidgetBar);
    // -1 for a widget not in the list, which focusNextPrevChild() takes as no current column.
    return int(d->widgets.indexOf(widget));
}

void ScrollWidgetBar::updateItemsLayout()
{
    Q_D(ScrollWidgetBar);
    if (isUpdating())
        return;
    // Places the widgets within the view only; the view's own size and position and the arrows
    // come from updateLayout().
    const QMargins &m = margins();
    const bool horizontal = orientation() == Qt::Horizontal;
    const bool mirrored = isMirrored();
    const int length = viewLength();
    int x = 0;
    int y = 0;
    for (QWidget *widget : std::as_const(d->widgets)) {
        if (widget->isHidden())
            continue;
        const QSize size = widget->sizeHint();
        QRect place(QPoint(x + m.left(), y + m.top()), size);
        // Reflects the place within the view's length: in a view of 168, a widget of 50 at x 5
        // moves to 168 - 5 - 50 = 113.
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
    Q_D(ScrollWidgetBar);
    const int count = getWidgetCount();
    const int index = getColumnIndex(focusWidget());
    // With no listed widget focused, Tab enters at the first one and Backtab at the last.
    int target = index >= 0 ? index + (next ? 1 : -1) : (next ? 0 : count - 1);
    // Past either end, and in an empty bar, the usual focus chain takes over, so the focus can
    // leave the bar.
    if (target < 0 || target >= count)
        return QWidget::focusNextPrevChild(next);
    QWidget *widget = d->widgets.at(target);
    widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Focus may land on a widget outside the shown columns, so the bar scrolls to it. The index is
    // asked for again because a derived bar can number its columns differently from the list.
    ensureVisible(getColumnIndex(widget));
    return true;
}
