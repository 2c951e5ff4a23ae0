// SPDX-License-Identifier: MIT
#include "ribbonsearchbar.h"
#include "ribbonsearchbar_p.h"
#include "ribbonglobal.h"
#include "ribbonglobal_p.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsystemhost_p.h"

#include <segoemdl2font.h>
#include <zarveldpi.h>

#include <QtCore/qpropertyanimation.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qset.h>
#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlayout.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

// Turns the text typed into a search box into a popup list of matching ribbon commands, and
// animates the box between a narrow and a wide width. An edit or a click leads to showPopup, which
// indexes the ribbon's actions when the list opens, searches that index and brings the popup's
// actions in line with the result. The box keeps the focus: the popup forwards key presses to it,
// and hiding the popup clears the box. Focus changes go through updateGeometry, which sets the
// animation's end value before animationFinished takes the final width from it.
static constexpr int fullWidthFactor = 20;
// Widths are multiples of the box's height: at a height of 24 the full box is 480 wide, the
// compact one 168 when open and 36 when closed.
static constexpr int compactWideFactor = 7;
static constexpr double compactNarrowFactor = 1.5;
static constexpr int widthAnimationMs = 250;
static constexpr int fadeInMs = 200;

// RibbonSearchBarPopup

RibbonSearchBarPopup::RibbonSearchBarPopup(RibbonSearchBar *searchBar)
    : PopupMenu(searchBar)
    , m_searchBar(searchBar)
{
    // An open Qt::Popup window receives the keyboard input, which is why event() has to forward
    // key presses to the box.
    setWindowFlags(Qt::Popup | Qt::BypassWindowManagerHint);
}

RibbonSearchBarPopup::~RibbonSearchBarPopup() = default;

// showPopup sets this while it changes the actions, so that sizeHint does not measure a
// half-filled list. It must be off again before the popup is measured for its final place.
void RibbonSearchBarPopup::setUpdateActions(bool updating)
{
    m_updating = updating;
}

QSize RibbonSearchBarPopup::sizeHint() const
{
    if (m_updating)
        return size();
    QSize hint = PopupMenu::sizeHint();
    // showPopup sets the minimum width to that of the box, so a box 200 wide limits a hint of 900
    // to 600.
    if (minimumWidth() > 0)
        hint.setWidth(qMin(hint.width(), 3 * minimumWidth()));
    return hint;
}

bool RibbonSearchBarPopup::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        // The list is for the mouse; the keys edit the search text.
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            return true;
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown
            || (keyEvent->modifiers() & Qt::ControlModifier && (key == Qt::Key_Home || key == Qt::Key_End)))
            return false;
        // Cleared first, so that after the send the flag tells whether the box used the key.
        keyEvent->setAccepted(false);
        // The box's key handling may run host code that deletes the box, and the popup with it; no
        // member may be touched then.
        const QPointer<RibbonSearchBarPopup> guard(this);
        QCoreApplication::sendEvent(m_searchBar, keyEvent);
        if (guard.isNull())
            return true;
        const bool accepted = keyEvent->isAccepted();
        if (accepted || !isVisible()) {
            // hasFocus() follows the focus proxy, which is the box while the list is open. If the
            // key moved the focus elsewhere, the list closes.
            if (!hasFocus())
                hide();
            if (accepted)
                return true;
        }
        if (keyEvent->matches(QKeySequence::Cancel) || key == Qt::Key_Return || key == Qt::Key_Enter
            || key == Qt::Key_Tab || key == Qt::Key_Backtab
            || (key == Qt::Key_F4 && keyEvent->modifiers() & Qt::AltModifier))
            hide();
        // Used or not, a forwarded key counts as handled here and is not passed on to PopupMenu.
        return true;
    }
    if (event->type() == QEvent::Hide) {
        setFocusProxy(nullptr);
        // clear() does not emit textEdited, so emptying the box does not open the list again.
        m_searchBar->clear();
    }
    return PopupMenu::event(event);
}

void RibbonSearchBarPopup::paintEvent(QPaintEvent *event)
{
    PopupMenu::paintEvent(event);
}

// RibbonSearchBarPrivate

RibbonSearchBarPrivate::RibbonSearchBarPrivate(RibbonSearchBar *searchBar)
    : q_ptr(searchBar)
{
}

RibbonSearchBarPrivate::~RibbonSearchBarPrivate()
{
    delete m_popup;
}

// A separator with a text serves as a heading in the popup. The parent owns it, so taking it out
// of the popup does not delete it.
static QAction *makeHeader(const char *text, QObject *parent)
{
    auto *action = new QAction(zvl_ribbonTr(text), parent);
    action->setSeparator(true);
    return action;
}

void RibbonSearchBarPrivate::init(RibbonBar *ribbonBar)
{
    Q_Q(RibbonSearchBar);
    if (const RibbonSystemHost *host = RibbonSystemHost::of(ribbonBar))
        m_ribbonBar = host->barWidget();
    m_animation = new QVariantAnimation(this);
    m_actionsHeader = makeHeader(ZvlRibbonSearchBarActionsString, q);
    m_helpHeader = makeHeader(ZvlRibbonSearchBarHelpString, q);
    m_suggestedHeader = makeHeader(ZvlRibbonSearchBarSuggestedActionsString, q);
    m_helpAction = new QAction(SegoeMDL2Font::icon(SegoeMDL2Font::Unknown, QColor()), QString(), q);
    QObject::connect(m_helpAction, &QAction::triggered, q, &RibbonSearchBar::helpClicked);
    m_icon = SegoeMDL2Font::icon(SegoeMDL2Font::Search, QColor());
    q->setPlaceholderText(zvl_ribbonTr(ZvlRibbonSearchBarSearchString));
    QObject::connect(q, &QLineEdit::textEdited, q, &RibbonSearchBar::showPopup);
    QObject::connect(m_animation, &QAbstractAnimation::finished, q, &RibbonSearchBar::animationFinished);
    QObject::connect(m_animation, &QVariantAnimation::valueChanged, q, &RibbonSearchBar::animationValueChanged);
    q->setAttribute(Qt::WA_NoSystemBackground);
}

// Enters an action under its text and under its tool tip. Qt derives a missing tool tip from the
// text without the mnemonic mark, so "Sa&ve" is found by "save" through the second entry.
void RibbonSearchBarPrivate::addToIndex(QAction *action)
{
    // The value of the property is not looked at: even false keeps the action out of the search.
    if (!action || action->property("__zvl_Action_Invisible").isValid())
        return;
    const QString text = action->text();
    if (!text.isEmpty())
        m_index[text].append(action);
    const QString toolTip = action->toolTip();
    if (!toolTip.isEmpty())
        m_index[toolTip].append(action);
}

// Runs when the list opens, not at each keystroke, so commands added while it is open are found
// after the next opening. Without a host the index stays empty.
void RibbonSearchBarPrivate::buildIndex()
{
    m_index.clear();
    const RibbonSystemHost *bar = RibbonSystemHost::of(m_ribbonBar);
    if (!bar)
        return;
    if (RibbonQuickAccessBar *quickAccessBar = bar->quickAccessBar()) {
        for (QAction *action : quickAccessBar->actions())
            addToIndex(action);
    }
    for (int i = 0; i < bar->pageCount(); ++i) {
        RibbonPage *page = bar->page(i);
        if (!page)
            continue;
        for (int j = 0; j < page->groupCount(); ++j) {
            if (RibbonGroup *group = page->group(j)) {
                for (QAction *action : group->actions())
                    addToIndex(action);
            }
        }
    }
}

static bool hasWildcard(const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            return true;
    }
    return false;
}

QList<QAction *> RibbonSearchBarPrivate::findActions(const QString &text) const
{
    QList<QAction *> result;
    if (text.isEmpty())
        return result;
    // Commands are no file paths: a star crosses a slash, and tool tips of
    // several lines are searched whole.
    QRegularExpression expression;
    const bool wildcard = hasWildcard(text);
    // The converted pattern has to match a whole entry, so stars are put around the text: "s*e"
    // becomes "*s*e*" and matches anywhere in it.
    if (wildcard) {
        expression = QRegularExpression(
            QRegularExpression::wildcardToRegularExpression(QLatin1Char('*') + text + QLatin1Char('*'),
                                                            QRegularExpression::NonPathWildcardConversion),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    }
    // An unbalanced bracket is no pattern: it is searched as typed.
    const bool literal = !wildcard || !expression.isValid();
    // An action can stand under both its text and its tool tip; it is listed once.
    QSet<QAction *> seen;
    for (auto it = m_index.cbegin(); it != m_index.cend(); ++it) {
        const bool match = literal ? it.key().contains(text, Qt::CaseInsensitive)
                                   : expression.matchView(it.key()).hasMatch();
        if (!match)
            continue;
        for (const QPointer<QAction> &action : it.value()) {
            if (action && !seen.contains(action.data())) {
                seen.insert(action.data());
                result.append(action.data());
            }
        }
        // -1 means no limit. The count is checked after a matching entry is complete: with a limit
        // of 2 and entries of 1 and 3 different actions, 4 are returned.
        if (m_maxSearchItemCount != -1 && result.size() >= m_maxSearchItemCount)
            break;
    }
    return result;
}

// Changes only what differs from the last search: stale actions go, new hits come in, and hits
// already shown stay. The index is built before the search, and the popup is measured after its
// actions are settled.
void RibbonSearchBarPrivate::showPopup(const QString &text)
{
    Q_Q(RibbonSearchBar);
    // The click's request is met by this call; left set, it would open the list again at the end
    // of the next animation.
    m_popupRequested = false;
    if (!m_popup) {
        m_popup = new RibbonSearchBarPopup(q);
        m_popup->addAction(m_actionsHeader);
    }
    if (!m_popup->isVisible()) {
        buildIndex();
        m_popup->setFocusPolicy(Qt::NoFocus);
        // Focus meant for the popup goes to the box, so typing continues there.
        m_popup->setFocusProxy(q);
    }
    m_popup->setUpdateActions(true);
    const QList<QAction *> current = m_popup->actions();
    const QList<QAction *> found = findActions(text);
    const QSet<QAction *> foundSet(found.cbegin(), found.cend());
    const QSet<QAction *> currentSet(current.cbegin(), current.cend());
    QList<QAction *> suggested;
    for (const QPointer<QAction> &action : std::as_const(m_suggestedActions)) {
        if (action)
            suggested.append(action.data());
    }

    // The walk is over a copy, so actions can be removed on the way. Hits and the first heading
    // stay, as do the suggestions for an empty text and the help entries for a typed one.
    for (QAction *action : current) {
        if (foundSet.contains(action) || action == m_actionsHeader)
            continue;
        if (text.isEmpty() && (action == m_suggestedHeader || suggested.contains(action)))
            continue;
        if (!text.isEmpty() && (action == m_helpHeader || action == m_helpAction))
            continue;
        m_popup->removeAction(action);
    }
    // Asked after the removals. With the help entries in place, new hits go in before their
    // heading, so that help stays last.
    const bool helpShown = m_popup->actions().contains(m_helpHeader);
    for (QAction *action : found) {
        if (currentSet.contains(action))
            continue;
        if (helpShown)
            m_popup->insertAction(m_helpHeader, action);
        else
            m_popup->addAction(action);
    }

    if (m_helpEnabled && !text.isEmpty()) {
        if (!currentSet.contains(m_helpHeader)) {
            m_popup->addAction(m_helpHeader);
            m_popup->addAction(m_helpAction);
            m_helpHeader->setEnabled(true);
            m_helpHeader->setVisible(true);
            m_helpAction->setEnabled(true);
            m_helpAction->setVisible(true);
        }
        m_helpAction->setText(zvl_ribbonTr(ZvlRibbonSearchBarGetHelpString) + QLatin1Char(' ')
                              + QLatin1Char('"') + text + QLatin1Char('"'));
        // Kept apart from the box, whose text is cleared when the popup hides; helpClicked sends
        // this copy.
        m_helpText = text;
        m_popup->setUpdateActions(false);
    } else {
        m_popup->removeAction(m_helpHeader);
        m_popup->removeAction(m_helpAction);
        m_helpText.clear();
        // findActions returns nothing for an empty text, so the suggestions are the only actions
        // offered then.
        if (text.isEmpty()) {
            m_popup->addAction(m_suggestedHeader);
            for (QAction *action : std::as_const(suggested))
                m_popup->addAction(action);
        }
        m_popup->setUpdateActions(false);
        if (found.isEmpty() && suggested.isEmpty()) {
            m_popup->hide();
            return;
        }
    }

    // Has to come before sizeHint(), which limits the width by this minimum.
    m_popup->setMinimumWidth(q->width());
    const QPoint topLeft = q->mapToGlobal(QPoint(0, 0));
    const QSize hint = m_popup->sizeHint();
    QRect geometry(QPoint(topLeft.x(), topLeft.y() + q->height()), QSize(qMax(hint.width(), q->width()), hint.height()));
    // Right-to-left, the right edges line up: a box at x 100 and 200 wide ends at 299, its last
    // column.
    if (q->isRightToLeft())
        geometry.moveRight(topLeft.x() + q->width() - 1);
    const QRect screen = zvl_screenGeometry(topLeft, q);
    // A list too long for the screen is cut, not moved: one on rows 900 to 1199 with a screen
    // ending at 1079 keeps 180 rows.
    if (geometry.bottom() > screen.bottom())
        geometry.setBottom(screen.bottom());
    m_popup->setGeometry(geometry);
    if (!m_popup->isVisible()) {
        if (QApplication::isEffectEnabled(Qt::UI_FadeMenu)) {
            // Made transparent before show(), so it does not appear at full strength first. As the
            // popup's child, the animation goes when the popup is deleted during the fade.
            m_popup->setWindowOpacity(0.0);
            auto *fade = new QPropertyAnimation(m_popup, "windowOpacity", m_popup);
            fade->setDuration(fadeInMs);
            fade->setStartValue(0.0);
            fade->setEndValue(1.0);
            fade->start(QAbstractAnimation::DeleteWhenStopped);
        }
        m_popup->show();
    }
    q->setFocus(Qt::OtherFocusReason);
}

int RibbonSearchBarPrivate::wideWidth() const
{
    Q_Q(const RibbonSearchBar);
    const int h = q->sizeHint().height();
    return m_compact ? compactWideFactor * h : fullWidthFactor * h;
}

// The same as wideWidth outside compact mode and while the list is open, so the box does not
// shrink above an open list.
int RibbonSearchBarPrivate::narrowWidth() const
{
    Q_Q(const RibbonSearchBar);
    if (!m_compact)
        return wideWidth();
    if (m_popup && m_popup->isVisible())
        return wideWidth();
    return static_cast<int>(compactNarrowFactor * q->sizeHint().height());
}

void RibbonSearchBarPrivate::updateGeometry(bool animated)
{
    Q_Q(RibbonSearchBar);
    const int h = q->sizeHint().height();
    const int wide = wideWidth();
    const int narrow = narrowWidth();
    // stop() does not emit finished, so breaking off a run does not call animationFinished with
    // the old values.
    m_animation->stop();
    if (q->hasFocus()) {
        m_animation->setStartValue(QRect(0, 0, narrow, h));
        m_animation->setEndValue(QRect(0, 0, wide, h));
        m_animation->setEasingCurve(QEasingCurve::OutExpo);
    } else {
        m_animation->setStartValue(QRect(0, 0, wide, h));
        m_animation->setEndValue(QRect(0, 0, narrow, h));
        m_animation->setEasingCurve(QEasingCurve::InExpo);
    }
    // Without a run the slot is called by hand. This has to follow the setting of the values,
    // because the slot reads the end value.
    if (!animated || wide == narrow) {
        q->animationFinished();
        return;
    }
    m_animation->setDuration(widthAnimationMs);
    m_animation->start();
}

// RibbonSearchBar

RibbonSearchBar::RibbonSearchBar(RibbonBar *ribbonBar)
    : QLineEdit(nullptr)
    , zvl_d_RibbonSearchBar(new RibbonSearchBarPrivate(this))
{
    Q_D(RibbonSearchBar);
    d->init(ribbonBar);
}

RibbonSearchBar::~RibbonSearchBar()
{
    Q_D(RibbonSearchBar);
    // The popup's hide clears this box: it goes while the box is whole.
    delete d->m_popup;
    d->m_popup = nullptr;
}

void RibbonSearchBar::setCompact(bool compact)
{
    Q_D(RibbonSearchBar);
    d->m_compact = compact;
    // Expanding lets the layout stretch the box up to its maximum width, and that maximum is what
    // the animation moves.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    d->updateGeometry(false);
}

bool RibbonSearchBar::isCompact() const
{
    Q_D(const RibbonSearchBar);
    return d->m_compact;
}

QIcon RibbonSearchBar::icon() const
{
    Q_D(const RibbonSearchBar);
    return d->m_icon;
}

bool RibbonSearchBar::isHelpEnabled() const
{
    Q_D(const RibbonSearchBar);
    return d->m_helpEnabled;
}

void RibbonSearchBar::setHelpEnabled(bool enabled)
{
    Q_D(RibbonSearchBar);
    d->m_helpEnabled = enabled;
}

int RibbonSearchBar::maxSearchItemCount() const
{
    Q_D(const RibbonSearchBar);
    return d->m_maxSearchItemCount;
}

void RibbonSearchBar::setMaxSearchItemCount(int count)
{
    Q_D(RibbonSearchBar);
    d->m_maxSearchItemCount = count;
}

QList<QAction *> RibbonSearchBar::suggestedActions() const
{
    Q_D(const RibbonSearchBar);
    QList<QAction *> list;
    for (const QPointer<QAction> &action : d->m_suggestedActions) {
        if (action)
            list.append(action.data());
    }
    return list;
}

// Null and repeated actions are ignored. The entries are guarded pointers, and the caller keeps
// ownership.
void RibbonSearchBar::addSuggestedAction(QAction *action)
{
    Q_D(RibbonSearchBar);
    if (!action || d->m_suggestedActions.contains(action))
        return;
    d->m_suggestedActions.append(action);
}

void RibbonSearchBar::removeSuggestedAction(QAction *action)
{
    Q_D(RibbonSearchBar);
    d->m_suggestedActions.removeAll(action);
    // Entries whose action was deleted have turned null; they are swept out as well.
    d->m_suggestedActions.removeAll(nullptr);
}

QSize RibbonSearchBar::minimumSizeHint() const
{
    const QSize hint = QLineEdit::minimumSizeHint();
    return QSize(hint.width() * 2, hint.height());
}

void RibbonSearchBar::showPopup(const QString &text)
{
    Q_D(RibbonSearchBar);
    d->showPopup(text);
}

void RibbonSearchBar::closePopup()
{
    Q_D(RibbonSearchBar);
    if (d->m_popup)
        d->m_popup->hide();
}

// Reached at the end of a run, and directly from updateGeometry and mousePressEvent when none is
// going.
void RibbonSearchBar::animationFinished()
{
    Q_D(RibbonSearchBar);
    // A closed compact box shows only its icon, so it takes no typing.
    setReadOnly(d->m_compact && !hasFocus());
    setMaximumWidth(d->m_animation->endValue().toRect().width());
    if (QWidget *parent = parentWidget()) {
        // The parent's layout has to divide its room again by the new maximum width.
        if (QLayout *layout = parent->layout())
            layout->invalidate();
    }
    // Typed text that reaches the box before the queued call is not undone:
    // the list opens for what the box holds by then (empty: the suggestions).
    if (d->m_popupRequested)
        QTimer::singleShot(0, this, [this]() { showPopup(text()); });
}

void RibbonSearchBar::animationValueChanged(const QVariant &value)
{
    setMaximumWidth(value.toRect().width());
    if (QWidget *parent = parentWidget()) {
        if (QLayout *layout = parent->layout())
            layout->invalidate();
    }
}

void RibbonSearchBar::helpClicked()
{
    Q_D(RibbonSearchBar);
    if (!d->m_helpText.isEmpty())
        Q_EMIT showHelp(d->m_helpText);
}

// A click that brings the focus has already started the widening in a compact box; the list then
// waits for animationFinished and is placed by the final width. With no run going it is asked for
// at once.
void RibbonSearchBar::mousePressEvent(QMouseEvent *event)
{
    Q_D(RibbonSearchBar);
    QLineEdit::mousePressEvent(event);
    d->m_popupRequested = true;
    if (d->m_animation->state() != QAbstractAnimation::Running)
        animationFinished();
}

void RibbonSearchBar::keyPressEvent(QKeyEvent *event)
{
    Q_D(RibbonSearchBar);
    // Escape closes an open list first; a further press moves the focus out of a compact box,
    // which then narrows. It is accepted in either case, so a dialog around the box does not close
    // on it.
    if (event->key() == Qt::Key_Escape) {
        if (d->m_popup && d->m_popup->isVisible())
            d->m_popup->hide();
        else if (d->m_compact)
            focusNextPrevChild(true);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void RibbonSearchBar::paintEvent(QPaintEvent *event)
{
    Q_D(RibbonSearchBar);
    QStyleOptionFrame option;
    initStyleOption(&option);
    QColor penColor;
    // Closed and compact, the box skips the line edit's own painting and draws just the icon.
    if (hasFocus() || !d->m_compact || d->m_animation->state() == QAbstractAnimation::Running) {
        QLineEdit::paintEvent(event);
        penColor = option.palette.color(option.palette.currentColorGroup(), QPalette::PlaceholderText);
    } else {
        penColor = option.palette.color(option.palette.currentColorGroup(), QPalette::WindowText);
    }
    QPainter painter(this);
    painter.setPen(penColor);
    const int line = option.lineWidth;
    const QRect inner = option.rect.adjusted(line, line, -line, -line);
    const int side = inner.height();
    // The layout direction mirrors AlignRight, so right-to-left the icon sits at the left edge. An
    // inner height of 22 and a line width of 1 leave a square of 20.
    QRect square = QStyle::alignedRect(layoutDirection(), Qt::AlignRight | Qt::AlignVCenter, QSize(side, side), inner);
    square.adjust(line, line, -line, -line);
    d->m_icon.paint(&painter, square, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
}

void RibbonSearchBar::focusInEvent(QFocusEvent *event)
{
    Q_D(RibbonSearchBar);
    QLineEdit::focusInEvent(event);
    d->updateGeometry(true);
}

void RibbonSearchBar::focusOutEvent(QFocusEvent *event)
{
    Q_D(RibbonSearchBar);
    QLineEdit::focusOutEvent(event);
    // Narrows a compact box, unless its list is still open: narrowWidth then equals wideWidth and
    // no run starts.
    d->updateGeometry(true);
}

void RibbonSearchBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}
