// SPDX-License-Identifier: MIT
// The bar's key tip mode: levels of labels over tabs, controls and menu items
// that the user activates by typing their letters.
#include "ribbonbar_p.h"
#include "ribbongroup.h"
#include "ribbonkeytip_p.h"
#include "ribbonpage.h"
#include "ribbonpagesystempopup.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsystembutton.h"
#include "ribbonsystemmenu.h"
#include "ribbontab_p.h"
#include "ribbontabbar_p.h"
#include "ribbontoolbarcontrol.h"
#include "ribbonbutton.h"

#include <windowtitlebar_p.h>
#include <zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtWidgets/qabstractbutton.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qradiobutton.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qwidgetaction.h>

// Runs keyboard navigation of the ribbon as a stack of levels: the bar, then a page or a menu.
// Pressing and releasing Alt alone makes keyTipsEventFilter() call setKeyTipsActive(), which has
// showKeyTips() build the first level. A create function pushes its level on m_keyTipLevels and
// fills m_keyTips; the captions are then turned into strings to type, and the labels placed. Typed
// characters go to pressTipCharEvent(), which narrows the labels, opens the next level or runs a
// command, while Escape pops a level. Commands and signals may delete the bar, hence the guards
// after them.
static const char *const KeyTipProperty = "Zarvel::KeyTip";

// An empty result means no explicit tip, whether the action is null or the property unset. Callers
// then fall back on a text.
static QString keyTipOf(const QAction *action)
{
    return action != nullptr ? action->property(KeyTipProperty).toString() : QString();
}

// Widgets, groups and pages have different parents, so their rectangles can be compared only after
// conversion to screen coordinates.
static QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The action of a group whose default widget is this widget.
static QWidgetAction *groupActionFor(const RibbonGroup *group, const QWidget *widget)
{
    const QList<QAction *> actions = group->actions();
    for (QAction *action : actions) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        if (widgetAction != nullptr && widgetAction->defaultWidget() == widget)
            return widgetAction;
    }
    // Null is an ordinary result; createWidgetKeyTips() then looks for a caption elsewhere.
    return nullptr;
}

// Switches the mode on or off and does nothing if it is already in the wanted state. That matters
// because focus changes, closing menus and window events during a switch can lead back here.
void RibbonBarPrivate::setKeyTipsActive(bool active)
{
    if (active == m_keyTipsShowing)
        return;
    // Uses up the pending Alt press even if the start is refused below, so one press cannot start
    // the mode twice.
    m_altArmed = false;
    if (active) {
        // A refusal leaves m_keyTipsShowing false without any signal. The event filter reads the
        // flag afterwards to learn whether the mode began.
        if (!m_keyTipsEnabled || m_bar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, m_bar) == 0)
            return;
        m_keyTipsShowing = true;
        QWidget *focus = QApplication::focusWidget();
        // The bar is not recorded as its own predecessor, since leaving the mode would then hand
        // the focus back to the bar.
        if (focus != m_bar)
            m_focusBeforeKeyTips = focus;
        m_bar->setFocus(Qt::MenuBarFocusReason);
        // createKeyTips() appends the bar without looking, and a second entry would cost the user
        // one more Escape to get out.
        if (!m_keyTipLevels.contains(m_bar))
            showKeyTips(m_bar);
        Q_EMIT m_bar->keyTipsShowed(true);
    } else {
        m_keyTipsShowing = false;
        hideKeyTips();
        // An empty stack also tells the event filter that a menu opened from now on gets no tips.
        m_keyTipLevels.clear();
        // The focus goes back only if the bar still holds it. If a click or a command has moved it
        // elsewhere, it stays there.
        if (QWidget *focus = m_focusBeforeKeyTips.data()) {
            if (m_bar->hasFocus())
                focus->setFocus(Qt::MenuBarFocusReason);
        }
        m_focusBeforeKeyTips.clear();
        // Emitted last, with all state already reset, because a connected slot may delete the bar.
        Q_EMIT m_bar->keyTipsShowed(false);
    }
}

void RibbonBarPrivate::hideKeyTips()
{
    // Empties the member before any tip is destroyed, so code that runs during the destruction
    // sees no half-cleared list.
    const QList<QPointer<RibbonKeyTip>> tips = std::exchange(m_keyTips, {});
    for (const QPointer<RibbonKeyTip> &tip : tips) {
        if (!tip.isNull())
            tip->hideAndDestroy();
    }
    m_keyTipCharsTyped = 0;
}

// Replaces the labels on screen with those of one level. The create functions push that level on
// the stack themselves, so a caller that redisplays a level must take it off first.
void RibbonBarPrivate::showKeyTips(QWidget *level)
{
    hideKeyTips();
    if (level == m_bar)
        createKeyTips();
    else if (qobject_cast<RibbonPage *>(level) != nullptr)
        createGroupKeyTips();
    else if (auto *menu = qobject_cast<QMenu *>(level))
        createPopupKeyTips(menu);
    // A level without labels stays on the stack, so Escape still steps back out of it.
    if (m_keyTips.isEmpty())
        return;

    // Runs parallel to m_keyTips: entry i belongs to tip i. The derivation must keep size and
    // order and mark dropped entries as removed, not erase them.
    QList<RibbonKeyTipText> texts;
    texts.reserve(m_keyTips.size());
    for (const QPointer<RibbonKeyTip> &tip : std::as_const(m_keyTips))
        texts.append({tip->getCaption(), tip->getPrefix(), tip->getStringTip()});
    zvl_deriveKeyTips(texts);
    QList<QPointer<RibbonKeyTip>> kept;
    for (qsizetype i = 0; i < m_keyTips.size(); ++i) {
        RibbonKeyTip *tip = m_keyTips.at(i);
        const RibbonKeyTipText &text = texts.at(i);
        if (text.removed) {
            tip->hideAndDestroy();
            continue;
        }
        tip->setExplicit(text.explicitTip);
        tip->setCaption(text.caption);
        tip->setStringTip(text.stringTip);
        kept.append(tip);
    }
    m_keyTips = kept;
    calcPositionKeyTips();
    // Each new level takes the focus again, as a popup may have moved it. setKeyTipsActive(false)
    // restores the old focus only from the bar.
    m_bar->setFocus(Qt::OtherFocusReason);
}

void RibbonBarPrivate::createKeyTips()
{
    RibbonBar *bar = m_bar;
    // Comes before the mapToGlobal() calls below, so the anchors are measured with the title bar
    // widgets in place.
    zvl_updateTitleBarWidgetPosition(bar->window());
    m_keyTipLevels.append(bar);

    if (m_quickAccessBar != nullptr && m_quickAccessBar->isVisible()) {
        const QList<QAction *> actions = m_quickAccessBar->actions();
        const QList<QToolButton *> buttons = m_quickAccessBar->findChildren<QToolButton *>();
        for (QToolButton *button : buttons) {
            if (!button->isVisible() || button->objectName() == QLatin1String("ZvlRibbonQuickAccessButton"))
                continue;
            QString caption = keyTipOf(button->defaultAction());
            if (caption.isEmpty()) {
                // Without an explicit tip a button is labelled by its position among the bar's
                // actions: 0 to 9 give that digit, 10 to 18 start again, so 10 gives "1" and 18
                // gives "9". At 19 the digit would become 10, and the loop ends. A button whose
                // action is missing or not in the list counts as position 1. Equal digits are left
                // to the derivation step.
                qsizetype index = button->defaultAction() != nullptr ? actions.indexOf(button->defaultAction()) : -1;
                if (index < 0)
                    index = 1;
                if (index >= 19)
                    break;
                caption = QString::number(index < 10 ? index : index - 9);
            }
            const QPoint pos = button->mapToGlobal(QPoint((button->width() - 1) / 2, button->height() - 12));
            m_keyTips.append(new RibbonKeyTip(bar, button, caption, pos, RibbonKeyTip::AlignCenterH,
                                              button->isEnabled(), nullptr));
        }
    }

    if (m_tabBar != nullptr && m_tabBar->isVisible()) {
        for (int i = 0; i < m_tabBar->count(); ++i) {
            RibbonTab *tab = m_tabBar->getTab(i);
            if (tab == nullptr)
                continue;
            QString caption = keyTipOf(tab->defaultAction());
            if (caption.isEmpty()) {
                caption = tab->text();
                if (!m_keyTipsComplement && zvl_keyTipMnemonic(caption).isNull())
                    caption.clear();
            }
            // Disabled and hidden tabs get no tip at all, which is why the tip below is created as
            // enabled without asking the tab.
            if (caption.isEmpty() || !m_tabBar->isTabEnabled(i) || !m_tabBar->isTabVisible(i) || !tab->isVisible())
                continue;
            const QPoint pos = tab->mapToGlobal(QPoint((tab->width() - 1) / 2, tab->height() - 10));
            m_keyTips.append(new RibbonKeyTip(bar, tab, caption, pos, RibbonKeyTip::AlignCenterH, true, nullptr));
        }
    }

    if (m_systemButton != nullptr && m_systemButton->isVisible()) {
        // Unlike a tab, the system button keeps its text as caption even if complement is off and
        // the text has no mnemonic.
        QString caption = keyTipOf(m_systemButton->defaultAction());
        if (caption.isEmpty())
            caption = m_systemButton->text();
        const QPoint pos =
            m_systemButton->mapToGlobal(QPoint((m_systemButton->width() - 1) / 2, (m_systemButton->height() - 1) / 2));
        m_keyTips.append(new RibbonKeyTip(bar, m_systemButton, caption, pos,
                                          RibbonKeyTip::AlignCenterH | RibbonKeyTip::AlignCenterV,
                                          m_systemButton->isEnabled(), nullptr));
    }
}

void RibbonBarPrivate::createGroupKeyTips()
{
    RibbonPage *page = m_bar->currentPage();
    if (page == nullptr)
        return;
    m_keyTipLevels.append(page);
    const QRect pageRect = globalRect(page);
    for (RibbonGroup *group : page->groups()) {
        // The search is recursive, so controls nested in containers are reached too. Widgets that
        // yield no caption are dropped in createWidgetKeyTips().
        const QList<QWidget *> widgets = group->findChildren<QWidget *>();
        for (QWidget *widget : widgets)
            createWidgetKeyTips(group, widget, QString(), pageRect, group->isVisible());
    }
}

// Creates the tip of one widget, or none if no caption is found. A caption comes from the group's
// widget action, then for a tool button from its default action and the group title, for other
// buttons from their own text. The position depends on where the widget lies between the top of
// the group and its title strip.
void RibbonBarPrivate::createWidgetKeyTips(RibbonGroup *group, QWidget *widget, const QString &prefix,
                                           const QRect &pageRect, bool groupVisible)
{
    QString caption;
    // Marks a caption taken from an action's text, the one source that must pass the mnemonic test
    // below. Explicit tips, group titles and a button's own text skip it.
    bool fromActionText = false;
    auto fromAction = [&](const QAction *action) {
        if (action == nullptr)
            return;
        caption = keyTipOf(action);
        if (caption.isEmpty()) {
            caption = action->text();
            fromActionText = !caption.isEmpty();
        }
    };

    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        fromAction(groupActionFor(group, button));
        if (auto *toolButton = qobject_cast<QToolButton *>(button)) {
            if (caption.isEmpty())
                fromAction(toolButton->defaultAction());
            // A tool button inside a gallery does not borrow the group title, so it stays without
            // a tip unless an action names it.
            if (caption.isEmpty() && !(button->parentWidget() != nullptr
                                       && button->parentWidget()->inherits("RibbonGallery"))) {
                caption = group->title();
            }
        } else if (caption.isEmpty()) {
            caption = button->text();
        }
    }
    if (caption.isEmpty())
        fromAction(groupActionFor(group, widget));
    // Texts are completed into tips only while the bar asks for it; otherwise
    // a text without a mnemonic gives none.
    if (fromActionText && !m_keyTipsComplement && zvl_keyTipMnemonic(caption).isNull())
        return;

    const QRect r = globalRect(widget);
    if (caption.isEmpty() || !r.isValid())
        return;

    const QRect groupRect = globalRect(group);
    const int titleHeight = groupTitleHeight();
    // QRect::bottom() is the last row inside the rectangle. A group from row 100 to 194 with a
    // title height of 17 has its strip start at 194 - 17 + 2 = 179.
    const int titleTop = groupRect.bottom() - titleHeight + 2;
    const int groupTop = groupRect.top();
    const QRect titleStrip(QPoint(groupRect.left(), titleTop), groupRect.bottomRight());
    const int halfX = QFontMetrics(m_bar->font()).boundingRect(QStringLiteral("X")).height() / 2;

    QPoint pos;
    uint align = 0;
    // Tested first, so a widget that overlaps the title strip by a single row is labelled at the
    // page's lower edge, whatever its kind.
    if (r.intersects(titleStrip)) {
        align = RibbonKeyTip::AlignCenterH;
        pos = QPoint(r.center().x(), pageRect.bottom() - 6);
    } else if (widget->property("toolButtonStyle").toInt() == Qt::ToolButtonTextUnderIcon
               && r.height() > (titleTop - groupTop + 1) / 2) {
        // Large buttons, with the text under the icon and more than half the content height. A
        // widget without a toolButtonStyle property reads as 0, which is a different style, and
        // falls through.
        align = RibbonKeyTip::AlignCenterH | RibbonKeyTip::AlignCenterV;
        pos = QPoint(r.center().x(), r.bottom() + halfX);
    } else if (widget->inherits("RibbonGallery")) {
        align = RibbonKeyTip::AlignCenterH | RibbonKeyTip::AlignCenterV;
        pos = QPoint(r.right(), groupRect.bottom() - titleHeight);
    } else {
        align = RibbonKeyTip::AlignCenterV;
        // Small widgets snap to three lines by their vertical centre. With groupTop 100 and
        // titleTop 179 there are 80 rows: a centre above 126 gives y = 100, one below 153 gives
        // 179, and one between gives 279 / 2 - 1 = 138. Tips of neighbouring controls thus line up
        // even if their heights differ a little.
        const int rows = titleTop - groupTop + 1;
        const int c = r.center().y();
        int y = 0;
        if (c < groupTop + rows / 3)
            y = groupTop;
        else if (c > groupTop + 2 * rows / 3)
            y = titleTop;
        else if (qobject_cast<RibbonButton *>(widget) != nullptr && widget->parentWidget() != nullptr
                 && qobject_cast<RibbonToolBarControl *>(widget->parentWidget()) != nullptr)
            y = r.bottom() + 2 * halfX;
        else
            y = (groupTop + titleTop) / 2 - 1;
        pos = QPoint(r.left() + 11, y);
    }
    // Overrides the x chosen by whichever case applied above and keeps its y and alignment.
    if (qobject_cast<QCheckBox *>(widget) != nullptr || qobject_cast<QRadioButton *>(widget) != nullptr)
        pos.setX(r.left() + 6);

    auto *tip = new RibbonKeyTip(m_bar, widget, caption, pos, align, widget->isEnabled(), nullptr);
    if (!prefix.isEmpty())
        tip->setPrefix(prefix);
    // A widget that is hidden or sticks out of the page still gets a tip, but one that is not
    // shown. It keeps its place in the derivation and can match a typed character, yet
    // pressTipCharEvent() refuses to run it.
    tip->setVisibleTip(groupVisible && pageRect.contains(r) && widget->isVisible());
    m_keyTips.append(tip);
}

void RibbonBarPrivate::createPopupKeyTips(QMenu *menu)
{
    if (menu == nullptr)
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (menu == nullptr)
        return;
    // Pushed before any caption is looked at, so a menu without usable items still counts as a
    // level.
    m_keyTipLevels.append(menu);
    auto captionOf = [this](const QAction *action) {
        QString caption = keyTipOf(action);
        if (caption.isEmpty()) {
            caption = action->text();
            if (!m_keyTipsComplement && zvl_keyTipMnemonic(caption).isNull())
                caption.clear();
        }
        return caption;
    };
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        const QString caption = captionOf(action);
        if (!action->isVisible() || caption.isEmpty())
            continue;
        const QRect geometry = menu->actionGeometry(action);
        const QPoint pos = menu->mapToGlobal(QPoint(geometry.left() + 12, geometry.bottom() - 11));
        // Items share the menu as owner; the action passed last tells them apart when a tip is
        // chosen.
        m_keyTips.append(new RibbonKeyTip(m_bar, menu, caption, pos, 0, action->isEnabled(), action));
    }
    // Tool buttons embedded in the menu own their tips and carry no action, so choosing one clicks
    // the button and does not trigger a menu item.
    const QList<QToolButton *> buttons = menu->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->defaultAction() == nullptr || !button->isVisible())
            continue;
        const QString caption = captionOf(button->defaultAction());
        if (caption.isEmpty())
            continue;
        const QPoint pos = button->mapToGlobal(QPoint(12, button->height() - 12));
        m_keyTips.append(new RibbonKeyTip(m_bar, button, caption, pos, 0, button->isEnabled(), nullptr));
    }
}

void RibbonBarPrivate::calcPositionKeyTips()
{
    for (const QPointer<RibbonKeyTip> &tip : std::as_const(m_keyTips)) {
        if (tip.isNull() || !tip->isVisibleTip())
            continue;
        const QRect b = QFontMetrics(tip->font()).boundingRect(tip->getStringTip());
        // The minimum keeps short labels legible. Where 6 and 4 pixels scale to themselves, a text
        // of 7 by 10 gives 13 by 14 and is raised to 16 by 15. Centred on (200, 100), the label
        // starts at 200 - 8 = 192 and 100 - 7.5 = 92.5, cut to 92.
        const int width = qMax(16, b.width() + zvl_DPIScaled(6, m_bar));
        const int height = qMax(15, b.height() + zvl_DPIScaled(4, m_bar));
        const uint align = tip->getAlign();
        qreal x = tip->posTip().x();
        qreal y = tip->posTip().y();
        if (align & RibbonKeyTip::AlignCenterH)
            x -= width * 0.5;
        if (align & RibbonKeyTip::AlignRight)
            x -= width;
        if (align & RibbonKeyTip::AlignCenterV)
            y -= height * 0.5;
        if (align & RibbonKeyTip::AlignBottom)
            y -= height;
        tip->setGeometry(QRect(int(x), int(y), width, height));
        tip->show();
    }
}

// Handles one typed character. It returns true only after a tab was chosen, and the bar may be
// gone by then. In the other cases matched tells whether a label took the character, even if
// nothing was run.
bool RibbonBarPrivate::pressTipCharEvent(const QKeyEvent *event, bool *matched)
{
    if (matched != nullptr)
        *matched = false;
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    // Input is raised to upper case but the tips are not, so their strings must be stored in upper
    // case to match.
    const QChar ch = text.at(0).toUpper();
    const int k = m_keyTipCharsTyped;
    RibbonKeyTip *found = nullptr;
    for (const QPointer<RibbonKeyTip> &tip : std::as_const(m_keyTips)) {
        if (tip.isNull())
            continue;
        const QString str = tip->getStringTip();
        // Comparing position k alone is enough, since earlier characters have already removed the
        // tips that begin differently. The first match in list order wins, so a complete "F"
        // placed before "FA" runs at once.
        if (str.size() > k && str.at(k) == ch) {
            found = tip;
            break;
        }
    }
    if (found == nullptr)
        return false;
    if (matched != nullptr)
        *matched = true;

    const QString str = found->getStringTip();
    // More characters are needed. With tips "FA", "FB" and "H", typing F destroys "H" and sets the
    // count to 1; typing B then matches "FB" at position 1, and as nothing is left to type the tip
    // runs.
    if (str.size() > k + 1) {
        ++m_keyTipCharsTyped;
        const QString typed = str.left(m_keyTipCharsTyped);
        QList<QPointer<RibbonKeyTip>> kept;
        for (const QPointer<RibbonKeyTip> &tip : std::as_const(m_keyTips)) {
            if (tip.isNull())
                continue;
            if (tip->getStringTip().startsWith(typed))
                kept.append(tip);
            else
                tip->hideAndDestroy();
        }
        m_keyTips = kept;
        return false;
    }

    // The owner may be gone (the tip then is no longer visible).
    QWidget *owner = found->getOwner();
    if (auto *tab = qobject_cast<RibbonTab *>(owner)) {
        int index = -1;
        for (int i = 0; m_tabBar != nullptr && i < m_tabBar->count(); ++i) {
            if (m_tabBar->getTab(i) == tab)
                index = i;
        }
        if (index < 0)
            return false;
        // The page change and the commands reach host slots, which may delete
        // the window: nothing of this bar is touched after that.
        const QPointer<RibbonBar> guard(m_bar);
        m_bar->beginUpdate();
        m_bar->setCurrentPageIndex(index);
        if (!guard)
            return true;
        // On a minimized bar the page is opened as a popup first; its controls need to be on
        // screen for their tips to be visible and correctly placed.
        if (m_minimized)
            showPagePopup(m_bar->currentPage());
        m_bar->endUpdate();
        // Waits until after endUpdate(), because the tips copy screen positions that a later
        // layout would not correct. The page is read again as host slots may have changed it.
        if (RibbonPage *page = m_bar->currentPage())
            showKeyTips(page);
        return true;
    }
    // The character still counts as matched, so the key is swallowed and the mode goes on with the
    // same labels.
    if (!found->isEnabledTip() || !found->isVisibleTip())
        return false;

    const QPointer<RibbonBar> guard(m_bar);
    const QPointer<QWidget> ownerGuard(owner);

    if (auto *button = qobject_cast<QAbstractButton *>(owner)) {
        auto *toolButton = qobject_cast<QToolButton *>(button);
        // The menu runs its own loop; shown, it brings its level of tips.
        if (toolButton != nullptr && toolButton->popupMode() == QToolButton::MenuButtonPopup) {
            toolButton->showMenu();
            if (!guard)
                return false;
            // Does nothing if the mode already ended while the menu was open.
            setKeyTipsActive(false);
        } else {
            // animateClick() returns at once and delivers the click from a timer, so the command
            // runs after the mode has ended and the focus was returned.
            button->animateClick();
            setKeyTipsActive(false);
        }
    } else if (auto *menu = qobject_cast<QMenu *>(owner); menu != nullptr && found->getAction() != nullptr) {
        QAction *action = found->getAction();
        if (qobject_cast<RibbonPageSystemPopup *>(action->menu()) != nullptr) {
            // An item that leads to a page popup is just made active in the system menu; the mode
            // continues so the user can choose inside it.
            if (auto *systemMenu = qobject_cast<RibbonSystemMenu *>(QApplication::activePopupWidget()))
                systemMenu->setActiveAction(action);
            return false;
        }
        QPointer<QMenu> menuGuard(menu);
        action->activate(QAction::Trigger);
        if (!guard)
            return false;
        if (!menuGuard.isNull())
            menuGuard->close();
        if (qobject_cast<RibbonPageSystemPopup *>(menu) != nullptr) {
            if (auto *systemMenu = qobject_cast<RibbonSystemMenu *>(QApplication::activePopupWidget()))
                systemMenu->close();
        }
        // Closing a menu can step back through the event filter and bring up the labels of the
        // level below, so the mode is ended after the close, not before.
        setKeyTipsActive(false);
    } else if (owner != nullptr) {
        // The focus stays where the tip sent it.
        m_focusBeforeKeyTips.clear();
        setKeyTipsActive(false);
        // Ending the mode emits a signal whose slots may delete the widget, hence the second
        // guard.
        if (ownerGuard)
            ownerGuard->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

// Pops the top level; shows the one below it again or ends the mode.
void RibbonBarPrivate::keyTipsStepBack()
{
    if (!m_keyTipLevels.isEmpty())
        m_keyTipLevels.removeLast();
    // Entries turn null when a menu or page is deleted while its level is open; they are skipped,
    // not shown.
    while (!m_keyTipLevels.isEmpty() && m_keyTipLevels.constLast().isNull())
        m_keyTipLevels.removeLast();
    if (m_keyTipLevels.isEmpty()) {
        setKeyTipsActive(false);
        return;
    }
    // Taken off, not just read, because showKeyTips() pushes it again. From bar, page, menu, one
    // Escape drops the menu, takes the page and ends with bar, page.
    QWidget *level = m_keyTipLevels.takeLast();
    showKeyTips(level);
}

// Turns application events into steps of the mode. Returning true keeps the event from its target;
// mouse and window events can end the mode but still pass through.
bool RibbonBarPrivate::keyTipsEventFilter(QObject *object, QEvent *event)
{
    // A key reaches the window object first and then its widget: taking it
    // once, at the widget, keeps one key one step.
    if (!object->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (!m_keyTipsShowing) {
            // Any other key disarms, so Alt+F does not start the mode when Alt is released, while
            // Alt pressed and released alone does.
            m_altArmed = keyEvent->key() == Qt::Key_Alt || keyEvent->key() == Qt::Key_Meta;
            return false;
        }
        // Handled before the character match, since Escape can carry a control character as its
        // text.
        if (keyEvent->key() == Qt::Key_Escape) {
            keyTipsStepBack();
            return true;
        }
        bool matched = false;
        const QPointer<RibbonBar> guard(m_bar);
        // If the bar was deleted the event is consumed; after a tab was chosen and the bar
        // survived, it passes on.
        if (pressTipCharEvent(keyEvent, &matched) || !guard)
            return guard.isNull();
        if (!matched && m_keyTipsShowing && !keyEvent->text().isEmpty() && keyEvent->text().at(0).isPrint()) {
            // A letter that labels nothing was meant for the document: leave
            // the mode and hand it to the widget that gets the focus back.
            setKeyTipsActive(false);
            if (!guard)
                return true;
            QWidget *target = QApplication::focusWidget();
            // The bar itself is excluded, as the character was not meant for it. The copy passes
            // this filter again, but the mode is off by now, so it gets through.
            if (target != nullptr && target != m_bar) {
                QKeyEvent copy(keyEvent->type(), keyEvent->key(), keyEvent->modifiers(), keyEvent->text(),
                               keyEvent->isAutoRepeat(), keyEvent->count());
                QCoreApplication::sendEvent(target, &copy);
            }
        }
        // Keys that matched, and those without printable text such as arrows, are kept from the
        // widget while the mode is on.
        return true;
    }
    case QEvent::KeyRelease: {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->key() != Qt::Key_Alt && keyEvent->key() != Qt::Key_Meta)
            return false;
        if (m_keyTipsShowing) {
            setKeyTipsActive(false);
            return true;
        }
        if (m_altArmed) {
            // Only the window of this bar starts its mode.
            if (static_cast<QWidget *>(object)->window() != m_bar->window()) {
                m_altArmed = false;
                return false;
            }
            const QPointer<RibbonBar> guard(m_bar);
            setKeyTipsActive(true);
            // The release is consumed only if the mode really started; when it is disabled or the
            // style refuses, Alt keeps its usual effect.
            return guard && m_keyTipsShowing;
        }
        return false;
    }
    case QEvent::Shortcut:
        // A key combination taken as a shortcut may not arrive as a further key press, so the
        // pending Alt is cancelled here too.
        m_altArmed = false;
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
        if (m_keyTipsShowing)
            setKeyTipsActive(false);
        return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
        // The tips and menus are popups: their coming and going reactivates
        // the bar's window, which is no reason to leave.
        auto *widget = static_cast<QWidget *>(object);
        if (!m_keyTipsShowing || widget->windowType() == Qt::Popup)
            return false;
        const bool ownWindow = widget->window() == m_bar->window();
        // Ends the mode when the bar's own window is deactivated or another one is activated. The
        // opposite pairs, own window activated or another deactivated, compare unequal and change
        // nothing.
        if (ownWindow == (event->type() == QEvent::WindowDeactivate))
            setKeyTipsActive(false);
        return false;
    }
    case QEvent::Show:
        if (auto *menu = qobject_cast<QMenu *>(object); menu != nullptr && !m_keyTipLevels.isEmpty()) {
            // A menu already on the stack is not pushed twice when it is shown again.
            if (!m_keyTipLevels.contains(menu))
                showKeyTips(menu);
        }
        return false;
    case QEvent::Close:
        // Index 0 is the bar and -1 means not on the stack, so this picks menus that opened a
        // level. The close event is accepted by default, so the menu still closes although the
        // event is consumed.
        if (auto *menu = qobject_cast<QMenu *>(object); menu != nullptr && m_keyTipLevels.indexOf(menu) > 0) {
            keyTipsStepBack();
            return true;
        }
        return false;
    default:
        return false;
    }
}
