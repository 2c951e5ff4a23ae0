// SPDX-License-Identifier: MIT
#include "navigationframe.h"
#include "navigationframe_p.h"
#include "navigationview.h"

#include <navigationpane.h>
#include <zarvelsignalflag_p.h>

#include <QtCore/qpointer.h>
#include <QtCore/qvariantanimation.h>
#include <QtGui/qpainter.h>
#include <QtGui/qregion.h>

// NavigationFramePrivate

const NavigationFrame::HistoryItem *NavigationFramePrivate::current() const
{
    // The index is -1 while the history is empty. The pointer returned leads into the list itself
    // and must not be used after the list has changed.
    if (currentIndex < 0 || currentIndex >= history.size())
        return nullptr;
    return &history.at(currentIndex);
}

// Finds the first entry of a page, which may be listed more than once. Only addresses are
// compared, so a page already in its destructor can be looked up too.
int NavigationFramePrivate::indexOf(const QObject *page) const
{
    for (int i = 0; i < history.size(); ++i) {
        if (static_cast<const QObject *>(history.at(i).page) == page)
            return i;
    }
    return -1;
}

// Takes out all entries of a page and returns true when that page was the one shown, so the caller
// knows that another must be laid out. With entries a, b, a and the last current, removing a
// leaves b current and returns true.
bool NavigationFramePrivate::removeEntries(NavigationFrame *frame, const QObject *page)
{
    const NavigationFrame::HistoryItem *before = current();
    // The page is read now because removing entries invalidates `before`.
    const QObject *shown = before != nullptr ? before->page : nullptr;
    // Searched anew each time, since every removal shifts the indexes behind it.
    for (int index = indexOf(page); index >= 0; index = indexOf(page))
        frame->removeFromHistory(index);
    const NavigationFrame::HistoryItem *after = current();
    return shown == page && page != nullptr
           && (after == nullptr || static_cast<const QObject *>(after->page) != shown);
}

void NavigationFramePrivate::showSnapshotOf(QWidget *page)
{
    // The picture goes into the buffer of the previous one. A full-HD page
    // is 8 MB, which grab() allocated anew on every navigation, twice (it
    // converts the opaque pixmap it makes when it fills it transparent): on
    // a busy machine, faulting those pages in made the first frame of a
    // transition several display frames long.
    overlay->setContent(QPixmap()); // the overlay's share would make painting copy the buffer
    // The buffer is measured in device pixels: a page of 800 by 600 at a ratio of 1.5 needs 1200
    // by 900.
    const qreal ratio = page->devicePixelRatio();
    const QSize size = (QSizeF(page->size()) * ratio).toSize();
    if (size.isEmpty()) {
        snapshot = QPixmap();
        return;
    }
    // The buffer is kept only when it fits exactly and has an alpha channel, without which the
    // transparent fill below would not work.
    if (snapshot.size() != size || !snapshot.hasAlphaChannel())
        snapshot = QPixmap::fromImage(QImage(size, QImage::Format_ARGB32_Premultiplied));
    // Set on each call, because equal buffer sizes can come from different ratios: 1200 by 900 is
    // also a page of that size at a ratio of 1.
    snapshot.setDevicePixelRatio(ratio);
    // Clears the previous page's picture, which would otherwise show through where the new page
    // paints nothing.
    snapshot.fill(Qt::transparent);
    page->render(&snapshot, QPoint(), QRegion(page->rect()),
                 QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    overlay->setContent(snapshot);
}

// Brings the frame to rest at once. An animation stopped midway does not emit `finished`, so
// moveFinished() will not run and its work is done here.
void NavigationFramePrivate::settle(NavigationFrame *frame)
{
    moveAnimation->stop();
    opacityAnimation->stop();
    overlay->hide();
    frame->updateLayout();
}

// NavigationFrame

using HistoryItem = NavigationFrame::HistoryItem;

NavigationFrame::NavigationFrame(QWidget *parent)
    : QWidget(parent), zvl_d_NavigationFrame(new NavigationFramePrivate)
{
    Q_D(NavigationFrame);
    // Qt paints no background for the frame; paintEvent() fills the area behind the page instead.
    setAttribute(Qt::WA_NoSystemBackground);
    d->moveAnimation = new QVariantAnimation(this);
    connect(d->moveAnimation, &QVariantAnimation::finished, this, &NavigationFrame::moveFinished);
    connect(d->moveAnimation, &QVariantAnimation::valueChanged, this, &NavigationFrame::moveValueChanged);
    d->opacityAnimation = new QVariantAnimation(this);
    connect(d->opacityAnimation, &QVariantAnimation::finished, this, &NavigationFrame::opacityFinished);
    connect(d->opacityAnimation, &QVariantAnimation::valueChanged, this, &NavigationFrame::opacityValueChanged);
    d->overlay = new NavigationOpacityWidget(this);
    d->overlay->hide();
}

NavigationFrame::~NavigationFrame()
{
    Q_D(NavigationFrame);
    // Taking pages out of the history normally shows the next one. The flag keeps clear() from
    // doing that in a frame that is going away.
    d->destroying = true;
    d->moveAnimation->stop();
    d->opacityAnimation->stop();
    // The pages still in the history belong to the host and survive.
    clear();
    d->currentIndex = -1;
    delete d->moveAnimation;
    d->moveAnimation = nullptr;
    delete d->opacityAnimation;
    d->opacityAnimation = nullptr;
}

void NavigationFrame::navigateTo(QWidget *page, const QString &title, const QIcon &icon,
                                 Zarvel::TransitionMode transition)
{
    Q_D(NavigationFrame);
    QPointer<NavigationFrame> self(this);
    QPointer<QWidget> guard(page);
    // navigateInternal() also returns true when a handler of `navigated` deleted the frame, so
    // `self` is checked before any member is used.
    if (!navigateInternal(page, title, icon, transition) || !self)
        return;
    if (guard == nullptr) {
        // The page went inside `navigated`: the page left stays shown.
        d->settle(this);
        return;
    }
    // The entry is made only after `navigated` was emitted: in its handlers, page() and title()
    // still give the page being left.
    addToHistory(page, title, icon, transition);
    d->backward = false;
    startAnimation(transition);
}

// Fills in title, icon and transition from what is known about the page. Its first history entry
// wins over an item of the parent view, and both override the transition passed in, which counts
// only for a page known to neither.
void NavigationFrame::navigateTo(QWidget *page, Zarvel::TransitionMode transition)
{
    Q_D(NavigationFrame);
    QString title;
    QIcon icon;
    const int index = d->indexOf(page);
    if (page != nullptr && index >= 0) {
        const HistoryItem &item = d->history.at(index);
        title = item.title;
        icon = item.icon;
        transition = item.transition;
    } else if (auto *view = qobject_cast<NavigationView *>(parent()); view != nullptr && page != nullptr) {
        if (NavigationViewPageItem *item = view->findItemByPage(page)) {
            title = item->text();
            icon = item->icon();
            transition = item->transition();
        }
    }
    navigateTo(page, title, icon, transition);
}

// Moves by one entry without adding to the history. The caller makes sure that currentIndex + by
// is a valid index.
void NavigationFramePrivate::step(NavigationFrame *frame, int by)
{
    // A copy, not a reference: handlers may change the list while the entry's values are still
    // needed.
    const NavigationFrame::HistoryItem item = history.at(currentIndex + by);
    QPointer<NavigationFrame> self(frame);
    QPointer<QWidget> guard(item.page);
    if (!frame->navigateInternal(item.page, item.title, item.icon, item.transition) || !self)
        return;
    // A handler may have deleted the page or taken it out of the history; the page that is current
    // now is then laid out again.
    const int first = indexOf(item.page);
    if (guard == nullptr || first < 0) {
        settle(frame);
        return;
    }
    // Handlers may have changed the history: step to the entry reached.
    const int target = currentIndex + by;
    // With a, b, c and the last current, a step back aims at b. If a handler removes a, the
    // current index falls to 1 and the target to 0, which is b again. If the target no longer
    // holds the page, its first entry is used.
    currentIndex = target >= 0 && target < history.size() && history.at(target).page == item.page ? target : first;
    backward = by < 0;
    frame->startAnimation(item.transition);
}

void NavigationFrame::back()
{
    Q_D(NavigationFrame);
    if (canBack())
        d->step(this, -1);
}

void NavigationFrame::forward()
{
    Q_D(NavigationFrame);
    if (canForward())
        d->step(this, 1);
}

bool NavigationFrame::canBack() const
{
    Q_D(const NavigationFrame);
    return d->currentIndex > 0;
}

bool NavigationFrame::canForward() const
{
    Q_D(const NavigationFrame);
    // An empty history gives -1 < -1, which is false.
    return d->currentIndex < d->history.size() - 1;
}

void NavigationFrame::addToHistory(QWidget *page, const QString &title, const QIcon &icon,
                                   Zarvel::TransitionMode transition)
{
    Q_D(NavigationFrame);
    // Entries ahead of the current one are dropped, as in a browser: with a, b, c and a current,
    // adding d leaves a, d.
    while (d->currentIndex < d->history.size() - 1)
        removeFromHistory(int(d->history.size()) - 1);
    // The oldest entries make room beforehand, so the size holds after the append: with a limit of
    // 3 and 3 entries, one goes.
    while (!d->history.isEmpty() && d->history.size() >= d->historySize)
        removeFromHistory(0);
    // One connection serves all entries of a page; removeFromHistory() cuts it with the last of
    // them.
    if (page != nullptr && d->indexOf(page) < 0)
        connect(page, &QObject::destroyed, this, &NavigationFrame::pageDestroyed, Qt::UniqueConnection);
    d->history.append(HistoryItem{page, title, icon, transition});
    d->currentIndex = int(d->history.size()) - 1;
}

// Drops one entry and keeps the current index on the same page where possible: with a, b, c and b
// current, removing a moves the index to 0, which is still b. The page keeps its parent, and
// nothing is laid out here; that is up to the caller.
void NavigationFrame::removeFromHistory(int index)
{
    Q_D(NavigationFrame);
    if (index < 0 || index >= d->history.size())
        return;
    QWidget *page = d->history.takeAt(index).page;
    // The entry before the removed one becomes current; when the first entry
    // was current, the one that takes its place does, so that a page is
    // still shown while the history holds one.
    if (d->currentIndex > index || (d->currentIndex == index && index > 0))
        --d->currentIndex;
    if (d->history.isEmpty())
        d->currentIndex = -1;
    if (page != nullptr && d->indexOf(page) < 0)
        disconnect(page, &QObject::destroyed, this, &NavigationFrame::pageDestroyed);
}

void NavigationFrame::removePageInternal(QWidget *page, bool destroyed)
{
    Q_D(NavigationFrame);
    if (page == nullptr)
        return;
    // Hands a living page back to the host; losing its parent also hides it.
    if (!destroyed)
        page->setParent(nullptr);
    // The entry now current shows its page at once, not at the next resize.
    if (d->removeEntries(this, page) && !d->destroying)
        d->settle(this);
}

void NavigationFrame::removePage(QWidget *page)
{
    removePageInternal(page, false);
}

void NavigationFrame::clear()
{
    Q_D(NavigationFrame);
    // Each round takes out all entries of one page, so a page listed twice is handed back once.
    while (!d->history.isEmpty())
        removePage(d->history.constFirst().page);
}

int NavigationFrame::getHistoryIndex(QWidget *page) const
{
    Q_D(const NavigationFrame);
    // Null is answered here, because the search would compare it with the stored pointers like any
    // other address.
    return page != nullptr ? d->indexOf(page) : -1;
}

int NavigationFrame::historySize() const
{
    Q_D(const NavigationFrame);
    return d->historySize;
}

void NavigationFrame::setHistorySize(int size)
{
    // A smaller size does not shorten the history at once; the next addToHistory() does.
    Q_D(NavigationFrame);
    // Trimming the history to nothing before each append could never end.
    d->historySize = qMax(1, size);
}

QWidget *NavigationFrame::page() const
{
    Q_D(const NavigationFrame);
    const HistoryItem *item = d->current();
    return item != nullptr ? item->page : nullptr;
}

QString NavigationFrame::title() const
{
    Q_D(const NavigationFrame);
    const HistoryItem *item = d->current();
    return item != nullptr ? item->title : QString();
}

QIcon NavigationFrame::icon() const
{
    Q_D(const NavigationFrame);
    const HistoryItem *item = d->current();
    return item != nullptr ? item->icon : QIcon();
}

Zarvel::TransitionMode NavigationFrame::pageTransition() const
{
    Q_D(const NavigationFrame);
    const HistoryItem *item = d->current();
    return item != nullptr ? item->transition : Zarvel::Suppress;
}

void NavigationFrame::updateLayout()
{
    QWidget *current = page();
    if (current == nullptr)
        return;
    // Takes the page back if it was given another parent in the meantime. Changing the parent
    // hides a widget, hence the show() that follows.
    if (current->parentWidget() != this)
        current->setParent(this);
    current->show();
    current->setGeometry(getPageRect());
}

void NavigationFrame::pageDestroyed(QObject *obj)
{
    Q_D(NavigationFrame);
    // The page is half gone: only its address is compared.
    if (d->removeEntries(this, obj) && !d->destroying)
        d->settle(this);
}

// Swaps the visible page and emits both signals, but leaves the history to the caller. It returns
// false when nothing was changed, and true once `navigated` was emitted, even if the frame was
// deleted in it.
bool NavigationFrame::navigateInternal(QWidget *page, const QString &title, const QIcon &icon,
                                       Zarvel::TransitionMode transition)
{
    Q_D(NavigationFrame);
    Q_UNUSED(title);
    Q_UNUSED(icon);
    if (page == nullptr || page == this->page())
        return false;
    QPointer<NavigationFrame> self(this);
    QPointer<QWidget> guard(page);
    bool cancel = false;
    {
        // Lets a handler in a binding answer through the flag.
        const ZvlSignalFlagScope flagScope(cancel);
        Q_EMIT aboutToBeNavigated(page, cancel);
    }
    // A handler may have deleted the frame or the page or refused the navigation; `self` comes
    // first because the other checks matter only while the frame exists.
    if (!self || guard == nullptr || cancel)
        return false;
    if (QWidget *current = this->page()) {
        if (transition == Zarvel::DrillIn) {
            // The picture must be taken before the page is hidden; it slides out in the overlay
            // while the new page slides in.
            d->showSnapshotOf(current);
            // An Entrance cut short may have left the overlay partly transparent.
            d->overlay->setOpacity(1.0);
            d->overlay->setGeometry(current->geometry());
            d->overlay->show();
            d->overlay->raise();
        }
        current->hide();
    }
    // A page that fills its own background keeps it: with no system
    // background Qt paints neither the fill nor, the page being opaque, the
    // frame beneath it, and the page showed whatever the buffer held.
    if (!page->autoFillBackground())
        page->setAttribute(Qt::WA_NoSystemBackground);
    if (page->parentWidget() != this)
        page->setParent(this);
    page->show();
    page->raise();
    page->ensurePolished();
    Q_EMIT navigated(page);
    if (!self)
        return true;
    update();
    return true;
}

QRect NavigationFrame::getPageRect() const
{
    return QRect(0, 0, width(), height());
}

// Places the current page, so the history must already point to the new one. Entrance and DrillIn
// animate; other transitions lay the page out at once.
void NavigationFrame::startAnimation(Zarvel::TransitionMode transition)
{
    Q_D(NavigationFrame);
    d->moveAnimation->stop();
    d->opacityAnimation->stop();
    QWidget *current = page();
    const QRect r = getPageRect();
    if (current == nullptr || (transition != Zarvel::Entrance && transition != Zarvel::DrillIn)) {
        // A transition cut short leaves no snapshot behind the page.
        d->overlay->hide();
        updateLayout();
        return;
    }
    if (transition == Zarvel::Entrance) {
        // Entrance starts one frame height below: in a frame 500 high, the top runs from 500 to 0.
        const QRect start = r.translated(0, r.height());
        current->setGeometry(start);
        // The page gets its full size first, since the snapshot takes its size from it. The page
        // itself then waits below the visible area while its picture moves.
        d->showSnapshotOf(current);
        d->overlay->setGeometry(start);
        d->overlay->show();
        d->overlay->raise();
        d->moveAnimation->setDuration(250);
        d->moveAnimation->setEasingCurve(QEasingCurve::OutCubic);
        d->moveAnimation->setStartValue(start);
        d->moveAnimation->setEndValue(r);
        d->opacityAnimation->setDuration(250);
        d->opacityAnimation->setEasingCurve(QEasingCurve::InCubic);
        d->opacityAnimation->setStartValue(0.0);
        d->opacityAnimation->setEndValue(1.0);
        d->moveAnimation->start();
        d->opacityAnimation->start();
        return;
    }
    // DrillIn comes from the left when going forward and from the right when going back: in a
    // frame 800 wide, x runs from -800 or 800 to 0. The overlay already holds the page being left.
    const QRect start = r.translated(d->backward ? r.width() : -r.width(), 0);
    current->setGeometry(start);
    d->moveAnimation->setDuration(350);
    d->moveAnimation->setEasingCurve(QEasingCurve::OutCubic);
    d->moveAnimation->setStartValue(start);
    d->moveAnimation->setEndValue(r);
    d->moveAnimation->start();
}

void NavigationFrame::paintEvent(QPaintEvent *)
{
    Q_D(NavigationFrame);
    QWidget *current = page();
    if (current == nullptr)
        return;
    QRegion region(current->geometry());
    // While the overlay shows, the area behind it is filled too, because snapshots can be
    // transparent in places.
    if (d->overlay->isVisible())
        region += d->overlay->geometry();
    QPainter painter(this);
    painter.fillRect(region.boundingRect(), palette().brush(QPalette::Current, backgroundRole()).color());
}

void NavigationFrame::resizeEvent(QResizeEvent *)
{
    updateLayout();
}

void NavigationFrame::moveFinished()
{
    Q_D(NavigationFrame);
    d->overlay->hide();
    // The animation's end value was fixed at its start. Laying out anew uses the present size, so
    // a resize during the move does not leave the page in the old rectangle.
    updateLayout();
}

void NavigationFrame::opacityFinished()
{
}

void NavigationFrame::moveValueChanged(const QVariant &value)
{
    Q_D(NavigationFrame);
    const QRect r = value.toRect();
    // The transition is read from the current history entry, which startAnimation() relies on
    // having been set before it starts the move.
    switch (pageTransition()) {
    case Zarvel::Entrance:
        d->overlay->setGeometry(r);
        break;
    case Zarvel::DrillIn:
        if (QWidget *current = page())
            current->setGeometry(r);
        // The picture of the page left moves along at the new page's side. Going back, the term
        // equals left - width: in a frame 800 wide it runs from 0 to -800 while the new page comes
        // in from 800 to 0. Going forward, it follows the new page's right edge, from -1 to 799.
        d->overlay->move(d->backward ? QPoint(2 * r.left() - r.right() - 1, r.top()) : QPoint(r.right(), r.top()));
        break;
    default:
        break;
    }
}

void NavigationFrame::opacityValueChanged(const QVariant &value)
{
    Q_D(NavigationFrame);
    // Only Entrance starts this animation, so in DrillIn the overlay keeps the full opacity given
    // in navigateInternal().
    d->overlay->setOpacity(value.toDouble());
}
