// SPDX-License-Identifier: MIT
#include "officepopupwindow.h"
#include "officepopupwindow_p.h"
#include "popuphelpers.h"

#include <styleoption.h>
#include <zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qstyleoption.h>

// Places, animates and paints a frameless notification window that hangs from an anchor just
// outside its bottom-right corner. showPopup() picks an anchor clear of the other visible popups,
// lays out the children, then starts the entrance, and separate timers drive the entrance, the
// display time and the collapse. Each animation tick changes m_currentRect and m_currentAlpha,
// which updateState() applies to the window. Mouse input can hold the popup open, reverse a
// collapse, drag it or close it. Layout, hit tests and painting share the same style options, so a
// change to those affects all three.
QRect zvl_popupAnchoredRect(const QPoint &anchor, const QSize &size)
{
    return QRect(QPoint(anchor.x() - size.width(), anchor.y() - size.height()),
                 QPoint(anchor.x() - 1, anchor.y() - 1));
}

// Divides the remaining distance by the remaining steps, so a caller that counts the steps down
// lands exactly on the target at step 1. Going from 0 to 255 in 15 steps moves 17 each time.
int zvl_popupStep(int current, int target, int steps)
{
    if (current == target)
        return current;
    // Integer division can yield 0, so the move is at least 1: a distance of 3 with 10 steps left
    // advances by one per tick and arrives early. A step count of 0 is treated as 1.
    const int move = qMax(qAbs(target - current) / qMax(steps, 1), 1);
    return current < target ? qMin(current + move, target) : qMax(current - move, target);
}

// Lifts the rectangle above whatever it overlaps and rescans until a full pass moves nothing,
// because one lift can cause a new overlap. With its bottom at 99 and another popup's top at 80,
// the bottom becomes 79 and the anchor 80.
int zvl_popupStackedAnchorY(QRect rect, const QList<QRect> &others)
{
    int anchorY = rect.bottom() + 1;
    bool moved = true;
    while (moved) {
        moved = false;
        for (const QRect &other : others) {
            if (!other.intersects(rect))
                continue;
            // An overlapping rectangle's top is never below our bottom, so each move goes strictly
            // upwards and the loop ends.
            rect.moveBottom(other.top() - 1);
            anchorY = other.top();
            moved = true;
        }
    }
    return anchorY;
}

/* OfficePopupTitleBar */

OfficePopupTitleBar::OfficePopupTitleBar(QWidget *parent)
    : QWidget(parent)
{
    // Mouse events must reach the popup itself, which does the hit testing for the close button
    // and the drag strip.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *inner = new QHBoxLayout;
    inner->setSpacing(6);
    m_icon = new QLabel(this);
    m_title = new QLabel(this);
    // Hidden labels take no room in the layout, so a bar without icon and title has an empty size
    // hint; captionHintHeight() relies on that.
    m_icon->hide();
    m_title->hide();
    inner->addWidget(m_icon);
    inner->addWidget(m_title, 1);
    outer->addLayout(inner);
}

/* ManagerPopup */

ManagerPopup &ManagerPopup::getMngPopup()
{
    static ManagerPopup manager;
    return manager;
}

void ManagerPopup::append(OfficePopupWindow *window)
{
    // A popup shown again moves to the end of the list instead of appearing twice.
    remove(window);
    m_popups.append(window);
}

void ManagerPopup::remove(OfficePopupWindow *window)
{
    // Entries whose window has already been destroyed are dropped on the same pass.
    m_popups.removeIf([window](const QPointer<OfficePopupWindow> &p) { return p.isNull() || p == window; });
}

// Keeps the anchor's x and moves only its y, so popups stack in a column. Once a popup has been
// dragged, the shared anchor replaces the window's own position, and that change stays in the
// window.
QPoint ManagerPopup::findBestPosition(OfficePopupWindow *window)
{
    ManagerPopup &manager = getMngPopup();
    if (manager.m_anchor != QPoint(-1, -1))
        window->setPosition(manager.m_anchor);
    const QPoint anchor = window->getPosition();
    QList<QRect> others;
    for (const QPointer<OfficePopupWindow> &other : std::as_const(manager.m_popups)) {
        if (!other.isNull() && other != window)
            others.append(zvl_popupAnchoredRect(other->getPosition(), other->sizeHint()));
    }
    return QPoint(anchor.x(), zvl_popupStackedAnchorY(zvl_popupAnchoredRect(anchor, window->sizeHint()), others));
}

/* OfficePopupWindowPrivate */

OfficePopupWindowPrivate::OfficePopupWindowPrivate(OfficePopupWindow *window)
    : q_ptr(window)
{}

// Needs the window's private pointer to be in place already, because setting the font and style
// sends events that come back through OfficePopupWindow::event().
void OfficePopupWindowPrivate::init()
{
    Q_Q(OfficePopupWindow);
    q->setAttribute(Qt::WA_MouseTracking);
    q->setFont(QApplication::font("QDockWidgetTitle"));
    // These timers repeat, so each slot has to stop its own timer when its phase is over.
    connect(&m_showDelayTimer, &QTimer::timeout, q, &OfficePopupWindow::showDelayTimer);
    connect(&m_collapsingTimer, &QTimer::timeout, q, &OfficePopupWindow::collapsingTimer);
    connect(&m_expandingTimer, &QTimer::timeout, q, &OfficePopupWindow::expandingTimer);
    m_titleBar = new OfficePopupTitleBar(q);
    m_form = new QLabel;
    m_form->setAttribute(Qt::WA_MouseTracking);
    m_form->setParent(q);
    // The window owns its default look; a host's look stays the host's.
    auto *look = new PopupDrawHelper;
    // QWidget::setStyle() does not take ownership, so the parent link is what frees the style.
    look->setParent(q);
    q->setStyle(look);
}

QSize OfficePopupWindowPrivate::centralHint() const
{
    if (m_form.isNull())
        return QSize(0, 0);
    QSize hint = m_form->sizeHint();
    // A plain widget without a layout reports -1 as its hint; its current size is used instead.
    if (hint.width() < 0)
        hint.setWidth(m_form->width());
    if (hint.height() < 0)
        hint.setHeight(m_form->height());
    return hint;
}

// Describes the caption in window coordinates starting at (0, 0), so mouse positions can be hit
// tested against it without translation.
void OfficePopupWindowPrivate::initTitleBarStyleOption(StyleOptionPopupTitleBar *option) const
{
    Q_Q(const OfficePopupWindow);
    option->initFrom(q);
    option->palette = m_titlePalette;
    option->fontMetrics = q->fontMetrics();
    option->subControls = QStyle::SC_None;
    if (m_closeButton)
        option->subControls |= QStyle::SC_TitleBarCloseButton;
    if (!m_titleIcon.isNull()) {
        option->subControls |= QStyle::SC_TitleBarSysMenu;
        option->icon = m_titleIcon;
    }
    // The title is shown by the label in the title bar; text left here could be drawn a second
    // time by the style.
    option->text.clear();
    if (!m_closePixmap.isNull())
        option->pixmap = m_closePixmap;
    option->activeSubControls = m_pressed != 0 ? QStyle::SC_TitleBarCloseButton : QStyle::SC_None;
    if (m_buttonDown)
        option->state |= QStyle::State_Sunken;
    // The margin is the frame width plus 2. With a frame width of 1 and 200 pixel wide content,
    // the caption is at least 206 wide.
    const int m = q->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, q) + 2;
    const int width = qMax(centralHint().width() + 2 * m, m_titleBar->sizeHint().width());
    option->rect = QRect(0, 0, width, q->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, q));
}

// Without icon and title the labels give no height, so a visible close button supplies it.
// initTitleBarStyleOption() must not call this method, or the two would recurse.
int OfficePopupWindowPrivate::captionHintHeight() const
{
    Q_Q(const OfficePopupWindow);
    const QSize hint = m_titleBar->sizeHint();
    if (hint == QSize(0, 0) && m_closeButton) {
        StyleOptionPopupTitleBar option;
        initTitleBarStyleOption(&option);
        return q->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, q).height();
    }
    return hint.height();
}

// Computes the whole window size that sizeHint() returns and paintEvent() frames. It has to agree
// with the positions set in calclayout(), or the content no longer fits the frame.
void OfficePopupWindowPrivate::initFormStyleOption(QStyleOptionFrame *option) const
{
    Q_Q(const OfficePopupWindow);
    option->initFrom(q);
    option->palette = m_titlePalette;
    const int m = q->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, q) + 2;
    option->lineWidth = m;
    option->midLineWidth = 1;
    StyleOptionPopupTitleBar caption;
    initTitleBarStyleOption(&caption);
    const int tb = q->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, q);
    // A bar of 8 or more pixels holds the labels itself; a thinner one is a grip with the labels
    // below it. With a bar of 6, a caption hint of 16, a margin of 3 and content 50 high, the
    // window is 22 + 50 + 6 = 78 high.
    const int h = tb >= 8 ? tb : tb + captionHintHeight();
    const int u = caption.rect.united(QRect(0, 0, m_titleBar->sizeHint().width(), h)).height();
    const QSize c = centralHint();
    option->rect = QRect(0, 0, c.width() + 2 * m, u + c.height() + 2 * m);
}

// Positions the title bar and central widget for the current style, title and content. It reads
// the anchor through getPosition(), so the position must be set first.
void OfficePopupWindowPrivate::calclayout()
{
    Q_Q(OfficePopupWindow);
    QStyle *style = q->style();
    const int tb = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, q);
    const int fw = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, q);
    const int m = fw + 2;
    const int th = captionHintHeight();
    StyleOptionPopupTitleBar caption;
    initTitleBarStyleOption(&caption);
    const int wt = caption.rect.width();
    const int wc = style->subControlRect(QStyle::CC_TitleBar, &caption, QStyle::SC_TitleBarCloseButton, q).width();
    // Last pixel column of the labels, left of the close button. A caption 206 wide with a 16 wide
    // button and a frame width of 1 gives 206 - 16 - 3 - 7 = 180.
    const int right = wt - wc - 3 * fw - 7;
    if (tb > 7)
        m_titleBar->setGeometry(QRect(QPoint(m, 0), QPoint(right, tb - 1)));
    else
        m_titleBar->setGeometry(QRect(m, tb + m / 2, right - m + 1, th));

    if (!m_titleIcon.isNull()) {
        // The icon is scaled to the title bar's size, so this must come after setGeometry() above.
        const QSize size = m_titleIcon.actualSize(m_titleBar->size());
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        m_titleIcon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        painter.end();
        m_titleBar->m_icon->setPixmap(QPixmap::fromImage(image));
        m_titleBar->m_icon->show();
    }

    if (!m_form.isNull()) {
        const int top = m_titleBar->height() > 0 ? m_titleBar->geometry().bottom() + 1 + m : tb + m;
        m_form->setGeometry(QRect(QPoint(m, top), centralHint()));
    }

    // When showPopup() is the caller, onExpanding() follows at once, stops this timer and replaces
    // the state, so the display time does not run during the entrance.
    m_popupState = PopupStateShow;
    m_currentRect = zvl_popupAnchoredRect(q->getPosition(), q->sizeHint());
    m_currentAlpha = m_transparency;
    if (!m_notCloseTimer)
        m_showDelayTimer.start(m_showDelay);
}

void OfficePopupWindowPrivate::updateState(bool repaint)
{
    Q_Q(OfficePopupWindow);
    q->setGeometry(m_currentRect);
    // While the mouse is over the popup it stays fully opaque, whatever alpha the animation has
    // reached.
    if (!m_capture)
        q->setWindowOpacity(m_currentAlpha / 255.0);
    if (repaint)
        q->update();
}

// Enters the resting state after the entrance, or when an animation is cut short, and starts the
// display time afresh. It only resets the stored values; a caller that needs them on screen calls
// updateState().
void OfficePopupWindowPrivate::showPopup()
{
    m_popupState = PopupStateShow;
    Q_Q(OfficePopupWindow);
    m_currentRect = zvl_popupAnchoredRect(q->getPosition(), q->size());
    m_currentAlpha = m_transparency;
    if (!m_notCloseTimer)
        m_showDelayTimer.start(m_showDelay);
}

// Starts the entrance from its first frame, or with resume set turns a running collapse round from
// wherever the window is now.
void OfficePopupWindowPrivate::onExpanding(bool resume)
{
    Q_Q(OfficePopupWindow);
    m_popupState = PopupStateExpanding;
    // The display time counts from the end of the entrance.
    m_showDelayTimer.stop();
    const QPoint p = q->getPosition();
    const QSize size = q->sizeHint();
    m_targetRect = zvl_popupAnchoredRect(p, size);
    m_targetAlpha = m_transparency;
    // The animation speed is a duration in milliseconds: 250 with an interval of 16 gives 15
    // ticks.
    const int steps = m_animationInterval > 0 ? m_animationSpeed / m_animationInterval : 0;
    if (!resume) {
        m_currentRect = m_targetRect;
        m_currentAlpha = m_targetAlpha;
        if (m_popupAnimation == OfficePopupWindow::PopupAnimationNone || m_animationSpeed == 0) {
            updateState(true);
            showPopup();
            return;
        }
        switch (m_popupAnimation) {
        case OfficePopupWindow::PopupAnimationFade: m_currentAlpha = 0; break;
        case OfficePopupWindow::PopupAnimationSlide:
            // Starts as a one pixel high strip at the anchor's y; the top edge then rises while
            // the left edge stays put.
            m_currentRect = QRect(QPoint(p.x() - size.width(), p.y()), QPoint(p.x(), p.y()));
            break;
        case OfficePopupWindow::PopupAnimationUnfold:
            // Left and top now lie one past right and bottom, an empty rectangle at the corner
            // that grows up and to the left.
            m_currentRect.setLeft(p.x());
            m_currentRect.setTop(p.y());
            break;
        default: break;
        }
        m_step = qMax(steps, 1);
    } else {
        // m_step still holds what the collapse had left. With 10 of 15 ticks remaining, 5 were
        // done, so the way back takes 5.
        m_step = steps - m_step;
        if (m_step <= 0)
            m_step = 1;
    }
    m_expandingTimer.start(m_animationInterval);
    updateState(true);
}

// Sets the end values that mirror the entrance and starts the timer. Only the fade changes the
// target alpha and only slide and unfold the target rectangle; the rest keeps what onExpanding()
// stored.
void OfficePopupWindowPrivate::onCollapsing()
{
    Q_Q(OfficePopupWindow);
    m_popupState = PopupStateCollapsing;
    if (m_popupAnimation == OfficePopupWindow::PopupAnimationNone || m_animationSpeed == 0) {
        q->closePopup();
        return;
    }
    const QPoint p = q->getPosition();
    switch (m_popupAnimation) {
    case OfficePopupWindow::PopupAnimationFade: m_targetAlpha = 0; break;
    case OfficePopupWindow::PopupAnimationSlide:
        m_targetRect = QRect(QPoint(p.x() - q->width(), p.y()), QPoint(p.x(), p.y()));
        break;
    case OfficePopupWindow::PopupAnimationUnfold:
        m_targetRect = QRect(QPoint(p.x(), p.y()), QPoint(p.x() - 1, p.y() - 1));
        break;
    default: break;
    }
    m_step = qMax(m_animationInterval > 0 ? m_animationSpeed / m_animationInterval : 0, 1);
    m_collapsingTimer.start(m_animationInterval);
    updateState(true);
}

// Steps each edge on its own, so one routine serves moving, growing and shrinking. The argument is
// the number of ticks left, including this one.
void OfficePopupWindowPrivate::animate(int step)
{
    m_currentRect.setLeft(zvl_popupStep(m_currentRect.left(), m_targetRect.left(), step));
    m_currentRect.setTop(zvl_popupStep(m_currentRect.top(), m_targetRect.top(), step));
    m_currentRect.setRight(zvl_popupStep(m_currentRect.right(), m_targetRect.right(), step));
    m_currentRect.setBottom(zvl_popupStep(m_currentRect.bottom(), m_targetRect.bottom(), step));
    m_currentAlpha = zvl_popupStep(m_currentAlpha, m_targetAlpha, step);
    updateState(true);
}

void OfficePopupWindowPrivate::handleMousePressEvent(QMouseEvent *event)
{
    Q_Q(OfficePopupWindow);
    const QPoint pos = event->position().toPoint();
    StyleOptionPopupTitleBar caption;
    if (event->button() == Qt::LeftButton) {
        initTitleBarStyleOption(&caption);
        m_pressed = q->style()->hitTestComplexControl(QStyle::CC_TitleBar, &caption, pos, q);
        m_buttonDown = true;
        // Pressing the close button only arms it; the popup closes on release, and neither a drag
        // nor the end of the entrance is triggered.
        if (m_pressed == QStyle::SC_TitleBarCloseButton) {
            q->update();
            return;
        }
    }
    // Any other press ends the entrance at once, so the timer cannot pull the window back to its
    // target during a drag.
    if (m_popupState == PopupStateExpanding) {
        m_currentRect = m_targetRect;
        m_currentAlpha = m_targetAlpha;
        updateState(true);
        m_expandingTimer.stop();
        showPopup();
    }
    if (m_allowMove && event->button() == Qt::LeftButton) {
        initTitleBarStyleOption(&caption);
        QRect strip = caption.rect;
        strip.setHeight(q->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, q));
        if (strip.contains(pos)) {
            m_dragging = true;
            m_dragPressPosition = pos;
        }
    }
}

void OfficePopupWindowPrivate::handleMouseReleaseEvent(QMouseEvent *event)
{
    Q_Q(OfficePopupWindow);
    if (event->button() == Qt::LeftButton) {
        m_buttonDown = false;
        StyleOptionPopupTitleBar caption;
        initTitleBarStyleOption(&caption);
        const int hit = q->style()->hitTestComplexControl(QStyle::CC_TitleBar, &caption, event->position().toPoint(), q);
        // Press and release must both hit the close button, so sliding off it before letting go
        // cancels the close.
        if (hit == QStyle::SC_TitleBarCloseButton && m_pressed == QStyle::SC_TitleBarCloseButton) {
            m_pressed = 0;
            q->closePopup();
            return;
        }
        q->update();
    }
    if (m_dragging) {
        m_dragging = false;
        m_dragPressPosition = QPoint(-1, -1);
        m_currentRect = m_targetRect = q->geometry();
        // The anchor lies just outside the window's corner, as for a new popup.
        m_positionPopup = q->geometry().bottomRight() + QPoint(1, 1);
    }
}

void OfficePopupWindowPrivate::handleMouseMoveEvent(QMouseEvent *event)
{
    mouseMoved(event->position().toPoint(), event->buttons());
}

// Serves real moves as well as enter and leave events. It handles dragging, hover opacity,
// reversing a collapse and the caption highlight, in that order; a drag skips the rest.
void OfficePopupWindowPrivate::mouseMoved(const QPoint &pos, Qt::MouseButtons buttons)
{
    Q_Q(OfficePopupWindow);
    Q_UNUSED(buttons);
    if (m_dragging) {
        QRect rect = q->geometry();
        // Positions are relative to the window, which follows the mouse, so the offset from the
        // press point is just the movement still to be made.
        rect.moveTopLeft(q->pos() + (pos - m_dragPressPosition));
        const QRect area = zvl_availableGeometry(q);
        // Left and top are corrected before right and bottom, so for a popup larger than the area
        // the right and bottom edges win.
        if (rect.left() < area.left())
            rect.moveLeft(area.left());
        if (rect.top() < area.top())
            rect.moveTop(area.top());
        if (rect.right() > area.right())
            rect.moveRight(area.right());
        if (rect.bottom() > area.bottom())
            rect.moveBottom(area.bottom());
        q->setGeometry(rect);
        m_currentRect = m_targetRect = rect;
        m_positionPopup = rect.bottomRight() + QPoint(1, 1);
        // Later popups shown without an explicit position open from where this one was dragged.
        ManagerPopup::getMngPopup().m_anchor = q->getPosition();
        return;
    }
    const bool inside = q->rect().contains(pos);
    if (inside && !m_capture) {
        m_capture = true;
        q->setWindowOpacity(1.0);
    } else if (!inside && m_capture) {
        m_capture = false;
        q->setWindowOpacity(m_transparency / 255.0);
    }
    if (inside && m_popupState == PopupStateCollapsing) {
        m_collapsingTimer.stop();
        // A fade has not moved the window, so it can return to the resting state directly; the
        // other animations have to travel back.
        if (m_popupAnimation == OfficePopupWindow::PopupAnimationFade) {
            updateState(false);
            showPopup();
            updateState(true);
        } else {
            onExpanding(true);
        }
    }
    StyleOptionPopupTitleBar caption;
    initTitleBarStyleOption(&caption);
    const int hit = inside ? int(q->style()->hitTestComplexControl(QStyle::CC_TitleBar, &caption, pos, q)) : 0;
    // While a button is down, m_pressed must keep the part that was pressed, since the release
    // handler compares against it. Otherwise it follows the hovered part.
    if (hit != m_pressed && !m_buttonDown) {
        m_pressed = hit;
        q->update();
    }
}

/* OfficePopupWindow */

OfficePopupWindow::OfficePopupWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , zvl_d_OfficePopupWindow(new OfficePopupWindowPrivate(this))
{
    Q_D(OfficePopupWindow);
    d->init();
}

OfficePopupWindow::~OfficePopupWindow()
{
    ManagerPopup::getMngPopup().remove(this);
}

// Creates a popup that nobody else holds a pointer to; WA_DeleteOnClose is what frees it after
// closing.
void OfficePopupWindow::showPopup(QWidget *parent, const QIcon &titleIcon, const QString &titleText,
                                  const QString &bodyText, bool closeButtonVisible)
{
    auto *popup = new OfficePopupWindow(parent);
    popup->setTitleIcon(titleIcon);
    popup->setTitleText(titleText);
    popup->setTitleCloseButtonVisible(closeButtonVisible);
    popup->setBodyText(bodyText);
    if (auto *label = qobject_cast<QLabel *>(popup->centralWidget()))
        label->setOpenExternalLinks(true);
    popup->setDragDropEnabled(true);
    popup->setTransparency(200.0 / 255.0);
    popup->setDisplayTime(7500);
    popup->setAnimationSpeed(250);
    popup->setAnimation(PopupAnimationFade);
    popup->setPosition(popup->getPosition());
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->showPopup();
}

bool OfficePopupWindow::showPopup()
{
    return showPopup(ManagerPopup::findBestPosition(this));
}

// Returns false and changes nothing unless the popup is closed. A position of (-1, -1) counts as
// unset and falls back to the location.
bool OfficePopupWindow::showPopup(const QPoint &pos)
{
    Q_D(OfficePopupWindow);
    if (d->m_popupState != OfficePopupWindowPrivate::PopupStateClosed)
        return false;
    d->m_positionPopup = pos;
    // Emitted before the layout, so a directly connected slot can still change title or content
    // and have it measured.
    Q_EMIT aboutToShow();
    d->calclayout();
    // Sets the first frame's geometry and opacity before the window becomes visible; the other
    // order could flash it at the wrong size.
    d->onExpanding(false);
    setVisible(true);
    return true;
}

// Takes ownership: the previous widget is deleted, unless the same one is passed again, and the
// new one becomes a child. Null is ignored.
void OfficePopupWindow::setCentralWidget(QWidget *widget)
{
    Q_D(OfficePopupWindow);
    if (widget == nullptr)
        return;
    if (d->m_form != widget)
        delete d->m_form.data();
    d->m_form = widget;
    // Without tracking, the child would get no moves while no button is down, and none would
    // propagate to the popup's hover handling.
    widget->setAttribute(Qt::WA_MouseTracking);
    widget->setParent(this);
}

QWidget *OfficePopupWindow::centralWidget() const { Q_D(const OfficePopupWindow); return d->m_form; }

void OfficePopupWindow::setBodyText(const QString &text)
{
    Q_D(OfficePopupWindow);
    d->m_bodyText = text;
    // Another kind of central widget does not display the text; it is then only stored for
    // bodyText().
    if (auto *label = qobject_cast<QLabel *>(d->m_form.data()))
        label->setText(text);
}

QString OfficePopupWindow::bodyText() const { Q_D(const OfficePopupWindow); return d->m_bodyText; }

void OfficePopupWindow::setTitleIcon(const QIcon &icon)
{
    Q_D(OfficePopupWindow);
    d->m_titleIcon = icon;
    // Only the visibility changes here; calclayout() renders the pixmap when the popup is next
    // shown.
    d->m_titleBar->m_icon->setVisible(!icon.isNull());
}

QIcon OfficePopupWindow::titleIcon() const { Q_D(const OfficePopupWindow); return d->m_titleIcon; }

void OfficePopupWindow::setTitleText(const QString &text)
{
    Q_D(OfficePopupWindow);
    d->m_titleText = text;
    d->m_titleBar->m_title->setText(text);
    d->m_titleBar->m_title->setVisible(!text.isEmpty());
}

QString OfficePopupWindow::titleText() const { Q_D(const OfficePopupWindow); return d->m_titleText; }
void OfficePopupWindow::setCloseButtonPixmap(const QPixmap &pm) { Q_D(OfficePopupWindow); d->m_closePixmap = pm; }
QPixmap OfficePopupWindow::closeButtonPixmap() const { Q_D(const OfficePopupWindow); return d->m_closePixmap; }
void OfficePopupWindow::setTitleCloseButtonVisible(bool visible) { Q_D(OfficePopupWindow); d->m_closeButton = visible; }
bool OfficePopupWindow::isTitleCloseButtonVisible() const { Q_D(const OfficePopupWindow); return d->m_closeButton; }

QSize OfficePopupWindow::sizeHint() const
{
    Q_D(const OfficePopupWindow);
    QStyleOptionFrame option;
    d->initFormStyleOption(&option);
    return option.rect.size();
}

void OfficePopupWindow::setPosition(const QPoint &pos) { Q_D(OfficePopupWindow); d->m_positionPopup = pos; }

QPoint OfficePopupWindow::getPosition() const
{
    Q_D(const OfficePopupWindow);
    if (d->m_positionPopup != QPoint(-1, -1))
        return d->m_positionPopup;
    const QRect a = zvl_availableGeometry(this);
    // The anchor is a bottom-right corner, so half the size is added to the centre. For an area
    // from 0 to 1919 and a width of 200 that is 959 + 100 = 1059, and the popup covers 859 to
    // 1058.
    if (d->m_popupLocation == PopupLocationCenter)
        return QPoint((a.left() + a.right()) / 2 + width() / 2, (a.top() + a.bottom()) / 2 + height() / 2);
    return QPoint(a.right(), a.bottom());
}

void OfficePopupWindow::setAnimation(PopupAnimation popupAnimation)
{
    Q_D(OfficePopupWindow);
    d->m_popupAnimation = popupAnimation;
}

OfficePopupWindow::PopupAnimation OfficePopupWindow::animation() const
{
    Q_D(const OfficePopupWindow);
    return d->m_popupAnimation;
}

void OfficePopupWindow::setTransparency(qreal transparency)
{
    Q_D(OfficePopupWindow);
    d->m_transparency = int(transparency * 255);
}

qreal OfficePopupWindow::transparency() const { Q_D(const OfficePopupWindow); return d->m_transparency / 255.0; }

void OfficePopupWindow::setDisplayTime(int time)
{
    Q_D(OfficePopupWindow);
    d->m_showDelay = time;
    d->m_notCloseTimer = time < 0;
}

int OfficePopupWindow::displayTime() const { Q_D(const OfficePopupWindow); return d->m_showDelay; }
void OfficePopupWindow::setAnimationSpeed(int time) { Q_D(OfficePopupWindow); d->m_animationSpeed = time; }
int OfficePopupWindow::animationSpeed() const { Q_D(const OfficePopupWindow); return d->m_animationSpeed; }
void OfficePopupWindow::setDragDropEnabled(bool enabled) { Q_D(OfficePopupWindow); d->m_allowMove = enabled; }
bool OfficePopupWindow::dragDropEnabled() const { Q_D(const OfficePopupWindow); return d->m_allowMove; }
void OfficePopupWindow::setLocation(PopupLocation location) { Q_D(OfficePopupWindow); d->m_popupLocation = location; }
OfficePopupWindow::PopupLocation OfficePopupWindow::location() const { Q_D(const OfficePopupWindow); return d->m_popupLocation; }

void OfficePopupWindow::closePopup()
{
    Q_D(OfficePopupWindow);
    d->m_capture = false;
    d->m_showDelayTimer.stop();
    d->m_expandingTimer.stop();
    d->m_collapsingTimer.stop();
    if (testAttribute(Qt::WA_DeleteOnClose)) {
        // Marked closed first, so the Hide event sent by close() does not start another collapse.
        d->m_popupState = OfficePopupWindowPrivate::PopupStateClosed;
        close();
    } else {
        close();
        d->m_popupState = OfficePopupWindowPrivate::PopupStateClosed;
    }
}

void OfficePopupWindow::showDelayTimer()
{
    Q_D(OfficePopupWindow);
    // The timer keeps running under the mouse, so the check repeats after another full display
    // time: with 5000 ms, at 5 s and then at 10 s.
    if (d->m_capture)
        return;
    d->m_showDelayTimer.stop();
    d->onCollapsing();
}

void OfficePopupWindow::collapsingTimer()
{
    Q_D(OfficePopupWindow);
    d->animate(d->m_step);
    // The count drops after the tick, so the last tick runs with 1 and reaches the target exactly.
    if (--d->m_step > 0)
        return;
    d->m_collapsingTimer.stop();
    // A popup without a display time stays, collapsed.
    if (!d->m_notCloseTimer)
        closePopup();
}

void OfficePopupWindow::expandingTimer()
{
    Q_D(OfficePopupWindow);
    d->animate(d->m_step);
    if (--d->m_step > 0)
        return;
    d->m_expandingTimer.stop();
    d->showPopup();
}

bool OfficePopupWindow::event(QEvent *event)
{
    Q_D(OfficePopupWindow);
    switch (event->type()) {
    case QEvent::Show: ManagerPopup::getMngPopup().append(this); break;
    case QEvent::Hide:
        Q_EMIT aboutToHide();
        // After a finished collapse the state is no longer PopupStateShow, so closing does not
        // start the collapse again.
        if (d->m_popupState == OfficePopupWindowPrivate::PopupStateShow) {
            d->m_showDelayTimer.stop();
            d->onCollapsing();
        }
        ManagerPopup::getMngPopup().remove(this);
        break;
    case QEvent::StyleChange:
        // A host style of another type leaves the title palette as it is. Both style options paint
        // with m_titlePalette, not with the widget's palette.
        if (auto *look = qobject_cast<PopupDrawHelper *>(style())) {
            look->refreshPalette();
            if (qobject_cast<PopupOffice2003DrawHelper *>(look) != nullptr)
                d->m_titlePalette = palette();
        }
        break;
    case QEvent::MouseButtonPress: d->handleMousePressEvent(static_cast<QMouseEvent *>(event)); break;
    case QEvent::MouseButtonRelease: d->handleMouseReleaseEvent(static_cast<QMouseEvent *>(event)); break;
    case QEvent::MouseMove: d->handleMouseMoveEvent(static_cast<QMouseEvent *>(event)); break;
    default: break;
    }
    // The base class still sees each event, which is how enterEvent(), leaveEvent() and
    // paintEvent() get called.
    return QWidget::event(event);
}

void OfficePopupWindow::enterEvent(QEnterEvent *event)
{
    Q_D(OfficePopupWindow);
    QWidget::enterEvent(event);
    // The point only has to lie inside the window; leaveEvent() passes one outside.
    d->mouseMoved(QPoint(1, 1), Qt::NoButton);
}

void OfficePopupWindow::leaveEvent(QEvent *event)
{
    Q_D(OfficePopupWindow);
    QWidget::leaveEvent(event);
    d->mouseMoved(QPoint(-1, -1), Qt::NoButton);
}

void OfficePopupWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    Q_D(OfficePopupWindow);
    QPainter p(this);
    QStyleOptionFrame frame;
    d->initFormStyleOption(&frame);
    // The frame goes first so that the caption is drawn over it; the labels and central widget are
    // children and paint themselves.
    style()->drawPrimitive(QStyle::PE_FrameWindow, &frame, &p, this);
    StyleOptionPopupTitleBar caption;
    d->initTitleBarStyleOption(&caption);
    style()->drawComplexControl(QStyle::CC_TitleBar, &caption, &p, this);
}
