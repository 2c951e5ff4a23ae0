// SPDX-License-Identifier: MIT
#include "ribbonpagesystemrecentfilelist.h"
#include "ribbonpagesystemrecentfilelist_p.h"
#include "ribbonglobal.h"
#include "ribbonglobal_p.h"
#include "ribbonsystemmenu.h"

#include <commonstyle.h>
#include <ribbonstyleoption.h>

#include <QtCore/qfileinfo.h>
#include <QtGui/qactiongroup.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyleoption.h>

namespace
{
// Numbers 1 to 9 are the items' mnemonics.
constexpr int kMaxItems = 9;
// The room between the header and the first item.
constexpr int kItemsTop = 4;
// A list outside a system menu: as wide as one.
constexpr int kListWidth = 300;
} // namespace

// ---------------------------------------------------------------------------
// RibbonPageSystemRecentFileListPrivate

RibbonPageSystemRecentFileListPrivate::RibbonPageSystemRecentFileListPrivate(RibbonPageSystemRecentFileList *list)
    : q_ptr(list)
{ }

RibbonPageSystemRecentFileListPrivate::~RibbonPageSystemRecentFileListPrivate() = default;

// The blank and the name go in through one two-argument arg() call, so a "%1" inside a file name
// stays text. Index 0 and "/tmp/a&b.txt" give "&1", two blanks and "a&&b.txt".
QString RibbonPageSystemRecentFileListPrivate::itemText(int index, const QString &path)
{
    // An ampersand of the name is text, not a second mnemonic.
    QString name = QFileInfo(path).fileName();
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QStringLiteral("&%1").arg(index + 1) + QStringLiteral("%1 %2").arg(QString(QLatin1Char(' ')), name);
}

// Null when the point is outside the list or on no item. Hidden items have a null rectangle, which
// contains no point.
QAction *RibbonPageSystemRecentFileListPrivate::actionAt(const QPoint &pos) const
{
    Q_Q(const RibbonPageSystemRecentFileList);
    if (!q->rect().contains(pos))
        return nullptr;
    // The rectangles are a cache filled on demand. Refreshing it also makes m_actionRects as long
    // as m_actions, which the shared index below relies on.
    const_cast<RibbonPageSystemRecentFileListPrivate *>(this)->updateActionRects();
    for (int i = 0; i < m_actions.size(); ++i) {
        if (m_actionRects.at(i).contains(pos))
            return m_actions.at(i);
    }
    return nullptr;
}

QRect RibbonPageSystemRecentFileListPrivate::actionRect(QAction *action)
{
    updateActionRects();
    const qsizetype index = m_actions.indexOf(action);
    return index >= 0 ? m_actionRects.at(index) : QRect();
}

// Repaints just the item that loses the highlight and the one that gains it. Null clears the
// highlight.
void RibbonPageSystemRecentFileListPrivate::setCurrentAction(QAction *action)
{
    Q_Q(RibbonPageSystemRecentFileList);
    if (m_currentAction == action)
        return;
    if (m_currentAction != nullptr)
        q->update(actionRect(m_currentAction));
    m_currentAction = action;
    if (action != nullptr)
        q->update(actionRect(action));
}

// Hands the item's path to the host through openRecentFile; the QAction's own triggered signal is
// not fired. A null action or an event other than Trigger does nothing.
void RibbonPageSystemRecentFileListPrivate::activateAction(QAction *action, QAction::ActionEvent event, bool self)
{
    Q_UNUSED(self);
    Q_Q(RibbonPageSystemRecentFileList);
    if (action == nullptr || event != QAction::Trigger)
        return;
    // Read before the menu goes: hiding it may run host code.
    const QString path = action->data().toString();
    // Code run by the hide may delete the list as well, so the signal goes out only if the list is
    // still there.
    const QPointer<RibbonPageSystemRecentFileList> guard(q);
    if (QWidget *parent = q->parentWidget())
        parent->hide();
    if (!guard.isNull())
        Q_EMIT q->openRecentFile(path);
}

// Reads the cached rectangles as they are: the caller must have run updateActionRects first and
// must pass an index inside m_actions.
bool RibbonPageSystemRecentFileListPrivate::canBeCurrent(int index) const
{
    const Q_Q(RibbonPageSystemRecentFileList);
    QAction *action = m_actions.at(index);
    if (m_actionRects.at(index).isNull() || action->isSeparator())
        return false;
    return action->isEnabled() || q->style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, q);
}

// Serves both the measuring in updateActionRects and the drawing in paintItems, so the two agree
// on font and text. The rectangle is still that of the whole list; paintItems replaces it.
void RibbonPageSystemRecentFileListPrivate::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    Q_Q(const RibbonPageSystemRecentFileList);
    option->initFrom(q);
    option->palette = q->palette();
    // initFrom took over the state of the whole list; the item starts from none and gets its own.
    option->state = QStyle::State_None;
    if (q->isEnabled() && action->isEnabled())
        option->state |= QStyle::State_Enabled;
    option->font = action->font().resolve(q->font());
    option->fontMetrics = QFontMetrics(option->font);
    if (action == m_currentAction)
        option->state |= QStyle::State_Selected;
    option->menuItemType = QStyleOptionMenuItem::Normal;
    if (!action->isCheckable())
        option->checkType = QStyleOptionMenuItem::NotCheckable;
    else if (action->actionGroup() != nullptr && action->actionGroup()->isExclusive())
        option->checkType = QStyleOptionMenuItem::Exclusive;
    else
        option->checkType = QStyleOptionMenuItem::NonExclusive;
    option->checked = action->isChecked();
    if (action->isIconVisibleInMenu())
        option->icon = action->icon();
    QString text = action->text();
    // Menu items show what follows a tab as the shortcut. A text that already has a tab keeps its
    // own.
    if (!action->shortcut().isEmpty() && !text.contains(QLatin1Char('\t')))
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    option->text = text;
    option->maxIconWidth = 0;
    option->menuRect = q->rect();
}

// Stacks the visible items below the header, one rectangle per action at the same index. Hidden
// items and those without a size keep a null rectangle and take no room. With a header bottom of
// 29 and items 24 high, three items start at 33, 57 and 81.
void RibbonPageSystemRecentFileListPrivate::updateActionRects()
{
    Q_Q(RibbonPageSystemRecentFileList);
    // A differing count forces a new layout even without the flag, because other methods use one
    // index for both lists.
    if (!m_itemsDirty && m_actionRects.size() == m_actions.size())
        return;
    m_actionRects = QList<QRect>(m_actions.size());
    int last = -1;
    for (int i = 0; i < m_actions.size(); ++i) {
        if (m_actions.at(i)->isVisible())
            last = i;
    }
    QStyleOption styleOption;
    styleOption.initFrom(q);
    const QStyle *style = q->style();
    const int hm = style->pixelMetric(QStyle::PM_MenuHMargin, &styleOption, q);
    const int vm = style->pixelMetric(QStyle::PM_MenuVMargin, &styleOption, q);
    const int pw = style->pixelMetric(QStyle::PM_MenuPanelWidth, &styleOption, q);
    const QRect header
        = style->subElementRect(QStyle::SubElement(CommonStyle::SE_RibbonSysHeaderLabelPopupList), &styleOption, q);
    // Items share this width; the measured text width below only feeds the style's size
    // calculation.
    const int itemWidth = header.width() - vm - pw;
    int y = header.bottom() + kItemsTop;
    for (int i = 0; i <= last; ++i) {
        QAction *action = m_actions.at(i);
        if (!action->isVisible())
            continue;
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        const QRect text = option.fontMetrics.boundingRect(QRect(), Qt::TextShowMnemonic | Qt::TextSingleLine,
                                                            option.text);
        QSize size(text.width(), qMax(q->fontMetrics().height(), option.fontMetrics.height()));
        size = style->sizeFromContents(QStyle::CT_MenuItem, &option, size, q);
        if (size.width() <= 0 || size.height() <= 0)
            continue;
        m_actionRects[i] = QRect(hm + pw, y, itemWidth, size.height());
        y += size.height();
    }
    m_itemsDirty = false;
}

// True when the list used the key. Up, Down, Return and Enter count as used even when the list is
// empty.
bool RibbonPageSystemRecentFileListPrivate::takeKey(QKeyEvent *event)
{
    Q_Q(RibbonPageSystemRecentFileList);
    event->accept();
    q->keyPressEvent(event);
    return event->isAccepted();
}

// QRect::bottom() is the last row inside the rectangle, hence the added 1: a last item on rows 81
// to 104 gives 104 + 1 + 4 = 109. With no visible item the result is 0.
int RibbonPageSystemRecentFileListPrivate::itemsBottom()
{
    updateActionRects();
    int bottom = 0;
    for (const QRect &rect : std::as_const(m_actionRects)) {
        if (!rect.isNull())
            bottom = qMax(bottom, rect.bottom() + 1 + kItemsTop);
    }
    return bottom;
}

// ---------------------------------------------------------------------------
// RibbonPageSystemRecentFileList

RibbonPageSystemRecentFileList::RibbonPageSystemRecentFileList(const QString &caption)
    : QWidget(nullptr)
    , zvl_d_RibbonPageSystemRecentFileList(new RibbonPageSystemRecentFileListPrivate(this))
{
    setWindowTitle(caption.isEmpty() ? zvl_ribbonTr(ZvlRibbonRecentDocumentsString) : caption);
    // Without tracking, moves arrive only while a button is held, and the highlight would not
    // follow the pointer.
    setMouseTracking(true);
}

RibbonPageSystemRecentFileList::~RibbonPageSystemRecentFileList() = default;

int RibbonPageSystemRecentFileList::getSize() const
{
    Q_D(const RibbonPageSystemRecentFileList);
    return int(d->m_actions.size());
}

// Replaces the items even when the size is unchanged, so action pointers taken earlier are no
// longer valid. The new ones stay hidden until updateRecentFileActions fills them.
void RibbonPageSystemRecentFileList::setSize(int size)
{
    Q_D(RibbonPageSystemRecentFileList);
    if (size < 0 || size > kMaxItems)
        return;
    // The member is emptied before the deletes, so the destroyed handler below finds nothing to
    // remove for these items.
    const QList<QAction *> old = std::exchange(d->m_actions, {});
    d->m_currentAction = nullptr;
    for (QAction *action : old) {
        removeAction(action);
        delete action;
    }
    for (int i = 0; i < size; ++i) {
        auto *action = new QAction(this);
        action->setVisible(false);
        // A host may delete an item it found among the list's children.
        connect(action, &QObject::destroyed, d, [d](QObject *object) {
            // Past its QAction part: compared by address only.
            qsizetype index = -1;
            for (qsizetype at = 0; at < d->m_actions.size() && index < 0; ++at) {
                if (static_cast<QObject *>(d->m_actions.at(at)) == object)
                    index = at;
            }
            if (index >= 0) {
                // Later items move up one place, so the cached rectangles no longer match them by
                // index.
                d->m_actions.removeAt(index);
                d->m_itemsDirty = true;
                d->q_func()->update();
            }
        });
        addAction(action);
        d->m_actions.append(action);
    }
    // The old rectangles belong to the old items.
    d->m_itemsDirty = true;
    update();
}

// Null when nothing is highlighted or the highlighted item was deleted. A later setSize with a
// valid size deletes the action returned here.
QAction *RibbonPageSystemRecentFileList::getCurrentAction() const
{
    Q_D(const RibbonPageSystemRecentFileList);
    return d->m_currentAction;
}

// Makes one item per path, in the given order. setSize refuses ten or more files; the present
// items then stay and show the first paths, so 3 items and 12 files give a count of 3.
void RibbonPageSystemRecentFileList::updateRecentFileActions(const QStringList &files)
{
    Q_D(RibbonPageSystemRecentFileList);
    setSize(int(files.size()));
    const int count = int(qMin(qsizetype(d->m_actions.size()), files.size()));
    for (int i = 0; i < count; ++i) {
        QAction *action = d->m_actions.at(i);
        action->setText(RibbonPageSystemRecentFileListPrivate::itemText(i, files.at(i)));
        // The text holds just the file name; activateAction reads the full path from here.
        action->setData(QVariant(files.at(i)));
        action->setVisible(true);
    }
    for (int i = count; i < d->m_actions.size(); ++i)
        d->m_actions.at(i)->setVisible(false);
    d->m_itemsDirty = true;
    update();
}

QSize RibbonPageSystemRecentFileList::sizeHint() const
{
    // As tall as the menu's command column, and never shorter than its own
    // items: nine files beside two commands are all shown.
    auto *d = const_cast<RibbonPageSystemRecentFileListPrivate *>(d_func());
    int height = d->itemsBottom();
    // In a system menu the lowest command can decide: items that need 109 beside a command whose
    // last row is 149 give 150.
    if (auto *menu = qobject_cast<RibbonSystemMenu *>(parentWidget())) {
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            const QRect rect = menu->actionGeometry(action);
            if (!rect.isEmpty())
                height = qMax(height, rect.bottom() + 1);
        }
    }
    return QSize(kListWidth, height);
}

void RibbonPageSystemRecentFileList::paintItems(QPainter *painter)
{
    Q_D(RibbonPageSystemRecentFileList);
    d->updateActionRects();
    for (int i = 0; i < d->m_actions.size(); ++i) {
        const QRect rect = d->m_actionRects.at(i);
        if (rect.isNull())
            continue;
        QStyleOptionMenuItem option;
        d->initStyleOption(&option, d->m_actions.at(i));
        option.rect = rect;
        // The clip holds for one item; without the restore it would cut off the next.
        painter->save();
        painter->setClipRect(rect);
        style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysRecentFileItem), &option, painter, this);
        painter->restore();
    }
}

void RibbonPageSystemRecentFileList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    RibbonSystemPageOption option;
    option.initFrom(this);
    option.text = windowTitle();
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSysFramePagePopupList), &option, &painter,
                           this);
    paintItems(&painter);
}

void RibbonPageSystemRecentFileList::resizeEvent(QResizeEvent *event)
{
    Q_D(RibbonPageSystemRecentFileList);
    // Item positions and widths come from the header, which the style is asked for with the list's
    // present size.
    d->m_itemsDirty = true;
    QWidget::resizeEvent(event);
}

void RibbonPageSystemRecentFileList::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
}

// An item is chosen on release, and only if the highlighted item is still under the pointer.
void RibbonPageSystemRecentFileList::mouseReleaseEvent(QMouseEvent *event)
{
    Q_D(RibbonPageSystemRecentFileList);
    QAction *action = d->m_currentAction;
    if (action != nullptr && d->actionAt(event->position().toPoint()) == action)
        d->activateAction(action, QAction::Trigger, true);
}

void RibbonPageSystemRecentFileList::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(RibbonPageSystemRecentFileList);
    if (isVisible())
        d->setCurrentAction(
            d->actionAt(event->position().toPoint()));
}

void RibbonPageSystemRecentFileList::enterEvent(QEnterEvent *event)
{
    // The menu's active item gives way to the list's.
    if (QWidget *parent = parentWidget()) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(parent, &leave);
    }
    // Focus brings the arrow keys and digits to keyPressEvent; leaveEvent gives it back to the
    // parent.
    setFocus(Qt::OtherFocusReason);
    QWidget::enterEvent(event);
}

void RibbonPageSystemRecentFileList::leaveEvent(QEvent *event)
{
    Q_D(RibbonPageSystemRecentFileList);
    d->setCurrentAction(nullptr);
    if (QWidget *parent = parentWidget())
        parent->setFocus(Qt::OtherFocusReason);
    QWidget::leaveEvent(event);
}

void RibbonPageSystemRecentFileList::keyPressEvent(QKeyEvent *event)
{
    Q_D(RibbonPageSystemRecentFileList);
    // canBeCurrent and the mnemonic search below read m_actionRects by index without refreshing
    // it.
    d->updateActionRects();
    const int key = event->key();
    const int count = int(d->m_actions.size());
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The host may delete the list while openRecentFile runs, so after this call only the
        // event is touched.
        if (d->m_currentAction != nullptr)
            d->activateAction(d->m_currentAction, QAction::Trigger, true);
        event->accept();
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        event->accept();
        if (count == 0)
            return;
        const bool up = key == Qt::Key_Up;
        const int current = int(d->m_actions.indexOf(d->m_currentAction.data()));
        if (current < 0) {
            // With no starting point, Down takes the first usable item and Up the last: of three
            // items, Up tries 2, 1, 0.
            for (int n = 0; n < count; ++n) {
                const int i = up ? count - 1 - n : n;
                if (d->canBeCurrent(i)) {
                    d->setCurrentAction(d->m_actions.at(i));
                    return;
                }
            }
            return;
        }
        const bool wrap = style()->styleHint(QStyle::SH_Menu_SelectionWrap, nullptr, this) != 0;
        int i = current;
        // Steps past items that can't be current. With wrapping, Down from index 3 of 4 reaches 4
        // and goes on at 0; arriving back at the start means no other item is usable and ends the
        // loop.
        for (;;) {
            i += up ? -1 : 1;
            if (i < 0 || i >= count) {
                if (!wrap)
                    return;
                i = up ? count - 1 : 0;
            }
            if (i == current)
                return;
            if (d->canBeCurrent(i)) {
                d->setCurrentAction(d->m_actions.at(i));
                return;
            }
        }
    }
    // Keypad digits carry KeypadModifier; without it they count like those of the top row.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const QString text = event->text();
    if ((mods == Qt::NoModifier || mods == Qt::AltModifier || mods == Qt::ShiftModifier) && text.size() == 1) {
        // For digits and capital Latin letters the Qt key code equals the character code: "1" is
        // 49, and so is Qt::Key_1.
        const int wanted = text.at(0).toUpper().unicode();
        QList<QAction *> matches;
        for (int i = 0; i < count; ++i) {
            if (d->m_actionRects.at(i).isNull())
                continue;
            const QKeySequence mnemonic = QKeySequence::mnemonic(d->m_actions.at(i)->text());
            if (!mnemonic.isEmpty() && mnemonic[0].key() == wanted)
                matches.append(d->m_actions.at(i));
        }
        if (matches.isEmpty()) {
            event->ignore();
            return;
        }
        event->accept();
        // A single match is chosen at once, without Return. An item with a submenu is not, though
        // the key is still used up.
        if (matches.size() == 1) {
            if (matches.first()->menu<QMenu *>() == nullptr)
                d->activateAction(matches.first(), QAction::Trigger, true);
            return;
        }
        // Repeated presses walk through the matches and start over: with two matches and the
        // second one current, 1 + 1 is not below 2, so index 0 is next.
        const qsizetype at = matches.indexOf(d->m_currentAction.data());
        d->setCurrentAction(matches.at(at >= 0 && at + 1 < matches.size() ? at + 1 : 0));
        return;
    }
    event->ignore();
}
