// SPDX-License-Identifier: MIT
#include "ribbonstatusbar.h"
#include "ribbonstatusbar_p.h"

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qsizegrip.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qstylepainter.h>

// Turns actions into widgets for a status bar and for a segmented button group. Adding or removing
// an action makes Qt send an action event, and the handler creates or deletes the matching widget
// and records it in a map keyed by the action. The status bar also caches which widgets its layout
// holds: a layout request drops that cache, and the next resize, or the removal of an action,
// fills it again through scan(). The group owns its layout directly and renumbers its buttons
// after each addition or removal.
static QWidget *makeItemWidget(QAction *action, bool separatorAsSuch)
{
    if (separatorAsSuch && action->isSeparator())
        return new RibbonStatusBarSeparator;
    return new RibbonStatusBarButton(action);
}

// RibbonStatusBarPrivate

RibbonStatusBarPrivate::RibbonStatusBarPrivate(RibbonStatusBar *statusBar)
    : q_ptr(statusBar)
{
}

RibbonStatusBarPrivate::~RibbonStatusBarPrivate() = default;

// Finds the layout that directly holds the bar's items by descending from the top layout. A level
// whose only widget is the size grip does not count, so the search goes on into its first nested
// layout, and the grip is reported on the way. Returns null when no level holds an item. The
// caller must preset *grip, since it is written only when a grip is found.
QLayout *RibbonStatusBarPrivate::itemRow(QSizeGrip **grip) const
{
    Q_Q(const RibbonStatusBar);
    QLayout *layout = q->layout();
    while (layout) {
        QLayout *firstSub = nullptr;
        bool holdsChild = false;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem *item = layout->itemAt(i);
            if (QWidget *widget = item->widget()) {
                if (auto *sizeGrip = qobject_cast<QSizeGrip *>(widget)) {
                    if (grip)
                        *grip = sizeGrip;
                } else if (widget->parentWidget() == q) {
                    holdsChild = true;
                }
            } else if (QLayout *sub = item->layout()) {
                if (!firstSub)
                    firstSub = sub;
            }
        }
        if (holdsChild)
            return layout;
        layout = firstSub;
    }
    return nullptr;
}

// Position of the widget among the row's widgets, with spacers left out because QStatusBar's
// insert functions count widgets only. In a row of spacer, A, B, spacer, C the index of B is 1 and
// that of C is 2. A null or unknown widget gives -1, which the caller takes as a request to
// append.
int RibbonStatusBarPrivate::itemIndex(QWidget *widget) const
{
    QLayout *row = itemRow(nullptr);
    if (!row || !widget)
        return -1;
    int index = 0;
    for (int i = 0; i < row->count(); ++i) {
        QWidget *item = row->itemAt(i)->widget();
        if (!item)
            continue;
        if (item == widget)
            return index;
        ++index;
    }
    return -1;
}

// Rebuilds the cached grip and both lists from the current layout. The row is walked backwards, so
// each list runs from the row's end to its start.
void RibbonStatusBarPrivate::scan()
{
    QSizeGrip *grip = nullptr;
    QLayout *row = itemRow(&grip);
    m_sizeGrip = grip;
    m_firstList.clear();
    m_secondList.clear();
    if (row) {
        int spacers = 0;
        for (int i = row->count() - 1; i >= 0; --i) {
            QLayoutItem *item = row->itemAt(i);
            if (item->spacerItem())
                ++spacers;
            QWidget *widget = item->widget();
            if (!widget)
                continue;
            QSizePolicy policy = widget->sizePolicy();
            // Lets each item fill the height of the row. Qt ignores a policy that is already set,
            // so a repeated scan does not ask for yet another layout.
            policy.setVerticalPolicy(QSizePolicy::Expanding);
            widget->setSizePolicy(policy);
            if (spacers == 2)
                m_firstList.append(widget);
            else
                m_secondList.append(widget);
        }
    }
    m_scanNeeded = false;
}

// RibbonStatusBar

RibbonStatusBar::RibbonStatusBar(QWidget *parent)
    : QStatusBar(parent)
    , zvl_d_RibbonStatusBar(new RibbonStatusBarPrivate(this))
{
}

RibbonStatusBar::~RibbonStatusBar() = default;

QAction *RibbonStatusBar::addAction(const QString &text)
{
    // The bar is the action's parent and deletes it with itself.
    auto *action = new QAction(text, this);
    QWidget::addAction(action);
    return action;
}

QAction *RibbonStatusBar::addSeparator()
{
    auto *action = new QAction(this);
    action->setSeparator(true);
    QWidget::addAction(action);
    return action;
}

void RibbonStatusBar::addPermanentAction(QAction *action)
{
    Q_D(RibbonStatusBar);
    if (!action)
        return;
    // Qt delivers the ActionAdded event inside addAction(), so the flag is set exactly while
    // actionEvent() handles this action. It has to be cleared afterwards, or later plain additions
    // would become permanent too. An action already on the bar is first removed by Qt and then
    // added anew.
    d->m_addingPermanent = true;
    QWidget::addAction(action);
    d->m_addingPermanent = false;
}

QRect RibbonStatusBar::childrenPermanentRect() const
{
    Q_D(const RibbonStatusBar);
    QRect rect;
    // Geometry is read at the time of the call; only the choice of widgets is cached. Widgets
    // deleted since the last scan have become null and are skipped.
    for (const QPointer<QWidget> &widget : d->m_secondList) {
        if (widget)
            rect |= widget->geometry();
    }
    if (d->m_sizeGrip && d->m_sizeGrip->isVisible())
        rect |= d->m_sizeGrip->geometry();
    return rect;
}

void RibbonStatusBar::actionEvent(QActionEvent *event)
{
    Q_D(RibbonStatusBar);
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        QWidget *widget = makeItemWidget(action, true);
        d->m_widgets.insert(action, widget);
        // An action without a successor, or one whose successor has no widget here, gives null and
        // is appended.
        QWidget *before = event->before() ? d->m_widgets.value(event->before()).data() : nullptr;
        const int index = d->itemIndex(before);
        if (d->m_addingPermanent) {
            if (index >= 0)
                insertPermanentWidget(index, widget);
            else
                addPermanentWidget(widget, 0);
        } else {
            if (index >= 0)
                insertWidget(index, widget);
            else
                addWidget(widget, 0);
        }
        break;
    }
    case QEvent::ActionRemoved: {
        QPointer<QWidget> widget = d->m_widgets.take(action);
        if (widget) {
            // removeWidget() only takes the widget off the bar and hides it, so it still has to be
            // deleted here.
            removeWidget(widget);
            delete widget.data();
        }
        if (d->m_scanNeeded)
            d->scan();
        break;
    }
    default: break;
    }
}

bool RibbonStatusBar::event(QEvent *event)
{
    Q_D(RibbonStatusBar);
    const bool result = QStatusBar::event(event);
    // The layout may have been rebuilt, so the cached widgets can no longer be relied on. The flag
    // keeps further requests from clearing lists that are already empty.
    if (event->type() == QEvent::LayoutRequest && !d->m_scanNeeded) {
        d->m_scanNeeded = true;
        d->m_firstList.clear();
        d->m_secondList.clear();
        d->m_sizeGrip = nullptr;
    }
    return result;
}

void RibbonStatusBar::paintEvent(QPaintEvent *event)
{
    QStatusBar::paintEvent(event);
}

void RibbonStatusBar::resizeEvent(QResizeEvent *event)
{
    Q_D(RibbonStatusBar);
    QStatusBar::resizeEvent(event);
    if (d->m_scanNeeded)
        d->scan();
}

// RibbonStatusBarGroup

RibbonStatusBarGroupPrivate::RibbonStatusBarGroupPrivate(RibbonStatusBarGroup *group)
    : q_ptr(group)
{
}

RibbonStatusBarGroupPrivate::~RibbonStatusBarGroupPrivate() = default;

// Numbers the child widgets from 0 and stores their count on the group: three buttons get 0, 1 and
// 2, and the count is 3. Child windows are passed over because they are not part of the row.
void RibbonStatusBarGroupPrivate::renumber()
{
    Q_Q(RibbonStatusBarGroup);
    int index = 0;
    for (QObject *child : q->children()) {
        if (auto *widget = qobject_cast<QWidget *>(child)) {
            if (widget->isWindow())
                continue;
            widget->setProperty("IndexGroup", index++);
        }
    }
    q->setProperty("SwitchCount", index);
}

RibbonStatusBarGroup::RibbonStatusBarGroup()
    : QWidget(nullptr)
    , zvl_d_RibbonStatusBarGroup(new RibbonStatusBarGroupPrivate(this))
{
    Q_D(RibbonStatusBarGroup);
    d->m_layout = new QHBoxLayout(this);
    d->m_layout->setContentsMargins(0, 0, 0, 0);
    d->m_layout->setSpacing(0);
}

RibbonStatusBarGroup::~RibbonStatusBarGroup() = default;

void RibbonStatusBarGroup::clear()
{
    // Works on a copy, since each removal shortens the group's own list and deletes a button
    // through actionEvent(). The actions themselves are not deleted.
    const QList<QAction *> list = actions();
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        removeAction(list.at(i));
}

QSize RibbonStatusBarGroup::sizeHint() const
{
    return QWidget::sizeHint();
}

void RibbonStatusBarGroup::actionEvent(QActionEvent *event)
{
    Q_D(RibbonStatusBarGroup);
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        // Here a separator action gets an ordinary button as well, so every action takes up a
        // numbered segment.
        QWidget *button = makeItemWidget(action, false);
        d->m_buttons.insert(action, button);
        QWidget *before = event->before() ? d->m_buttons.value(event->before()).data() : nullptr;
        const int index = before ? d->m_layout->indexOf(before) : -1;
        if (index >= 0)
            d->m_layout->insertWidget(index, button);
        else
            d->m_layout->addWidget(button);
        break;
    }
    case QEvent::ActionRemoved: {
        QPointer<QWidget> button = d->m_buttons.take(action);
        if (button) {
            d->m_layout->removeWidget(button);
            delete button.data();
        }
        break;
    }
    // Other action events leave the row as it is, so there is nothing to renumber.
    default: return;
    }
    d->renumber();
}

// RibbonStatusBarButton

RibbonStatusBarButton::RibbonStatusBarButton(QAction *action)
    : QToolButton(nullptr)
{
    setAutoRaise(true);
    // A click on the bar should not take the keyboard focus away from the widget being worked in.
    setFocusPolicy(Qt::NoFocus);
    setDefaultAction(action);
}

RibbonStatusBarButton::~RibbonStatusBarButton() = default;

void RibbonStatusBarButton::initStyleOptionButton(QStyleOptionToolButton &option) const
{
    initStyleOption(&option);
    // Sizes are compared by area, in 64 bits so that the products cannot overflow. A button of 30
    // by 24 has area 720, so of the icon sizes 16, 24 and 32 square (256, 576, 1024) the 24 one is
    // chosen.
    const qint64 area = qint64(option.rect.width()) * option.rect.height();
    QSize best;
    for (const QSize &size : option.icon.availableSizes(QIcon::Normal, QIcon::Off)) {
        const qint64 sizeArea = qint64(size.width()) * size.height();
        if (sizeArea < area && (!best.isValid() || sizeArea > qint64(best.width()) * best.height()))
            best = size;
    }
    // If no listed size is smaller than the button, or the icon lists none, the size set by
    // initStyleOption() stays.
    if (best.isValid())
        option.iconSize = option.icon.actualSize(best);
}

QSize RibbonStatusBarButton::sizeHint() const
{
    return QToolButton::sizeHint();
}

bool RibbonStatusBarButton::event(QEvent *event)
{
    return QToolButton::event(event);
}

void RibbonStatusBarButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOptionButton(option);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

// RibbonStatusBarSeparator

RibbonStatusBarSeparator::RibbonStatusBarSeparator()
    : QToolButton(nullptr)
{
}

RibbonStatusBarSeparator::~RibbonStatusBarSeparator() = default;

void RibbonStatusBarSeparator::initStyleOptionEx(QStyleOption *option) const
{
    if (!option)
        return;
    option->initFrom(this);
    // Tells the style that the bar runs horizontally, so that the separator is drawn as an upright
    // line.
    option->state |= QStyle::State_Horizontal;
}

QSize RibbonStatusBarSeparator::sizeHint() const
{
    // Keeps the height of a tool button, so the separator matches its neighbours, and takes only
    // the width from the style's separator metric.
    QSize size = QToolButton::sizeHint();
    QStyleOption option(1, 0);
    initStyleOptionEx(&option);
    size.setWidth(style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, parentWidget()));
    return size;
}

void RibbonStatusBarSeparator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option(1, 0);
    initStyleOptionEx(&option);
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, parentWidget());
}
