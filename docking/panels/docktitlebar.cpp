// SPDX-License-Identifier: MIT
#include "docktitlebar_p.h"

#include <commonstyle.h>
#include <dockstyleoption.h>
#include <zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidgetaction.h>

// Paints a caption strip through the style and lines up its buttons in it. Adding an action turns
// it into a button or, for a widget action, into that action's own widget; both go into one
// ordered item list that the layout, the size hints and the grip rectangle walk. The visibility
// flags are stored apart from the buttons, so they may be set before or after the actions arrive;
// updateButtons applies them, lays out the row again and tells the holder about the new size. The
// active flag reaches the strip's own style option and those of its standard buttons.
static const char zvl_titleBarTypeButtonProperty[] = "Type_Button";

// ---------------------------------------------------------------------------
// DockTitleBarPrivate

DockTitleBarPrivate::DockTitleBarPrivate() = default;

DockTitleBarPrivate::~DockTitleBarPrivate()
{
    // Frees the item records, not the widgets, which are children of the bar. ~DockTitleBar has
    // emptied the list by the time the bar destroys this object.
    qDeleteAll(m_items);
}

// Makes the widget a child of the bar and returns the position it really got, or -1 for null. The
// item carries no action, so removing an action leaves it alone; removeWidget takes it out.
int DockTitleBarPrivate::insertWidget(int index, QWidget *widget)
{
    Q_Q(DockTitleBar);
    if (widget == nullptr)
        return -1;
    auto *item = new TitleBarItem;
    item->widget = widget;
    // An index outside the list is clamped, not refused: with three items, 10 becomes 3 and -5
    // becomes 0.
    index = qBound(0, index, int(m_items.size()));
    m_items.insert(index, item);
    if (widget->parentWidget() != q)
        widget->setParent(q);
    updateLayout();
    // A widget that was hidden on purpose stays hidden. One that is hidden because it was not
    // shown yet, or because setParent hid it, is shown.
    if (!(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)))
        widget->show();
    return index;
}

int DockTitleBarPrivate::addWidget(QWidget *widget)
{
    return insertWidget(int(m_items.size()), widget);
}

// Takes out the first item that holds the widget. The widget is hidden and not deleted here, but
// one that came from a widget action is given back to that action. A widget that is not in the
// list changes nothing.
void DockTitleBarPrivate::removeWidget(QWidget *widget)
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        TitleBarItem *item = m_items.at(i);
        if (item->widget != widget)
            continue;
        // The item leaves the list first, so a call that comes back into the bar while the widget
        // is hidden or released does not meet it.
        m_items.removeAt(i);
        if (widget != nullptr)
            widget->hide();
        if (item->customWidget) {
            if (QWidgetAction *widgetAction = qobject_cast<QWidgetAction *>(item->action))
                widgetAction->releaseWidget(widget);
        }
        delete item;
        updateLayout();
        return;
    }
}

// Searches the list on each call, so no pointer to a removed button is kept. Null is a normal
// answer, as the action may not have been added yet; callers have to test for it.
DockWidgetTitleButton *DockTitleBarPrivate::titleButton(TypeButton type) const
{
    for (const TitleBarItem *item : m_items) {
        // The cast passes over custom widgets, plain tool buttons and items whose widget is gone.
        DockWidgetTitleButton *button = qobject_cast<DockWidgetTitleButton *>(item->widget.data());
        if (button != nullptr && button->typeButton() == type)
            return button;
    }
    return nullptr;
}

// Works out the smallest sensible size per direction from policy, hints and limits. With a Fixed
// policy, a hint of 24, a minimum hint of 16 and a maximum of 20, the result is 24 cut to 20; an
// explicit minimum of 30 would make it 30.
QSize DockTitleBarPrivate::calcMinSize(const QWidget *widget)
{
    const QSizePolicy policy = widget->sizePolicy();
    const QSize hint = widget->sizeHint();
    const QSize minimumHint = widget->minimumSizeHint();
    const auto extent = [&](QSizePolicy::Policy p, int hintValue, int minimumValue, int maximum, int explicitMinimum) {
        int value = 0;
        if (p != QSizePolicy::Ignored) {
            // A widget that may shrink counts with its minimum hint, one that may not with its
            // full hint.
            value = (p & QSizePolicy::ShrinkFlag) != 0 ? minimumValue : qMax(hintValue, minimumValue);
            value = qMin(value, maximum);
        }
        // An explicit minimum replaces whatever was computed, even for an Ignored policy and even
        // above the maximum.
        if (explicitMinimum > 0)
            value = explicitMinimum;
        return qMax(value, 0);
    };
    return QSize(extent(policy.horizontalPolicy(), hint.width(), minimumHint.width(), widget->maximumWidth(),
                        widget->minimumWidth()),
                 extent(policy.verticalPolicy(), hint.height(), minimumHint.height(), widget->maximumHeight(),
                        widget->minimumHeight()));
}

// Places the widgets that are not hidden side by side, starting at the left edge of the rectangle
// the style gives for custom buttons. Each is as wide as its size hint, and all share one height.
void DockTitleBarPrivate::updateLayout()
{
    Q_Q(DockTitleBar);
    // The shared height is at least one line of text. Hidden items count as well, so hiding a
    // button does not make the others lower.
    int h = q->fontMetrics().height();
    for (const TitleBarItem *item : std::as_const(m_items)) {
        if (item->widget != nullptr)
            h = qMax(h, qMin(calcMinSize(item->widget).height(), item->widget->maximumHeight()));
    }
    DockTitleBarStyleOption option;
    q->initStyleOption(&option);
    const QRect buttons
        = q->style()->subElementRect(QStyle::SubElement(CommonStyle::SE_DockWidgetCustomButtonsRect), &option, q);
    int x = buttons.left();
    for (const TitleBarItem *item : std::as_const(m_items)) {
        QWidget *widget = item->widget;
        if (widget == nullptr || widget->isHidden())
            continue;
        const int width = widget->sizeHint().width();
        // Positions are computed left to right and mirrored here for right-to-left layouts: in a
        // bar 200 wide, a button at x 150 with width 20 lands at x 30.
        widget->setGeometry(QStyle::visualRect(q->layoutDirection(), q->rect(), QRect(x, buttons.top(), width, h)));
        x += width;
    }
    q->update();
}

// The grip runs from behind the title to the first shown button, or to the bar's right edge
// without one. With a title 80 wide and an X 8 wide it starts at 96. It is one pixel high, so just
// its horizontal extent carries meaning. A bar that is not movable gets an empty rectangle.
QRect DockTitleBarPrivate::calcGripRect(const DockTitleBarStyleOption &option) const
{
    Q_Q(const DockTitleBar);
    if (!m_movable)
        return QRect();
    const QFontMetrics metrics = option.fontMetrics;
    const int left = metrics.horizontalAdvance(option.title) + 2 * metrics.horizontalAdvance(QLatin1Char('X'));
    int right = q->width();
    for (const TitleBarItem *item : m_items) {
        // updateLayout places items in list order, so the first one shown has the smallest logical
        // x.
        if (item->widget != nullptr && !item->widget->isHidden()) {
            right = item->widget->geometry().left();
            break;
        }
    }
    return QRect(QPoint(left, 0), QPoint(right, 0));
}

// ---------------------------------------------------------------------------
// DockTitleBar

DockTitleBar::DockTitleBar(QWidget *parent)
    : QWidget(parent)
    , zvl_d_DockTitleBar(std::make_unique<DockTitleBarPrivate>())
{
    Q_D(DockTitleBar);
    // Must come before the setters below: setFont can deliver a font change to event(), which runs
    // updateLayout, and that needs the way back to the bar.
    d->q_ptr = this;
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::ClickFocus);
    // The height is fixed to what titleHeight computes; the width takes all the room there is.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(QApplication::font("QDockWidgetTitle"));
}

DockTitleBar::~DockTitleBar()
{
    Q_D(DockTitleBar);
    // Widget actions still hold their widgets: hand them back before the
    // children go, so that the actions do not keep dangling widgets.
    const QList<DockTitleBarPrivate::TitleBarItem *> items = d->m_items;
    // The list is emptied and a copy walked, because the items are deleted below and
    // ~DockTitleBarPrivate would otherwise delete them a second time.
    d->m_items.clear();
    for (DockTitleBarPrivate::TitleBarItem *item : items) {
        if (item->customWidget && item->widget != nullptr) {
            if (QWidgetAction *widgetAction = qobject_cast<QWidgetAction *>(item->action))
                widgetAction->releaseWidget(item->widget);
        }
        delete item;
    }
}

QString DockTitleBar::caption() const
{
    Q_D(const DockTitleBar);
    return d->m_caption;
}

// Stores without repainting; the caller asks for the update, as DockWidgetPanel::setCaption does.
// setIcon works the same way.
void DockTitleBar::setCaption(const QString &caption)
{
    Q_D(DockTitleBar);
    d->m_caption = caption;
}

QIcon DockTitleBar::icon() const
{
    Q_D(const DockTitleBar);
    return d->m_icon;
}

void DockTitleBar::setIcon(const QIcon &icon)
{
    Q_D(DockTitleBar);
    d->m_icon = icon;
}

bool DockTitleBar::isTitleActive() const
{
    Q_D(const DockTitleBar);
    return d->m_titleActive;
}

// A change is dropped, not postponed, while checkSetFocus says no: the caller has to set the state
// again later if it still applies.
void DockTitleBar::setTitleActive(bool state)
{
    Q_D(DockTitleBar);
    if (d->m_titleActive == state || !checkSetFocus())
        return;
    d->m_titleActive = state;
    update();
}

bool DockTitleBar::isCloseButtonVisible() const
{
    Q_D(const DockTitleBar);
    return d->m_closeButtonVisible;
}

// The flag is kept even if there is no close button yet; updateButtons applies it once the action
// has been added. The auto-hide and menu flags behave alike.
void DockTitleBar::setCloseButtonVisible(bool visible)
{
    Q_D(DockTitleBar);
    if (d->m_closeButtonVisible == visible)
        return;
    d->m_closeButtonVisible = visible;
    updateButtons();
}

bool DockTitleBar::isAutoHideButtonVisible() const
{
    Q_D(const DockTitleBar);
    return d->m_autoHideButtonVisible;
}

void DockTitleBar::setAutoHideButtonVisible(bool visible)
{
    Q_D(DockTitleBar);
    if (d->m_autoHideButtonVisible == visible)
        return;
    d->m_autoHideButtonVisible = visible;
    updateButtons();
}

bool DockTitleBar::isMenuButtonVisible() const
{
    Q_D(const DockTitleBar);
    return d->m_menuButtonVisible;
}

void DockTitleBar::setMenuButtonVisible(bool visible)
{
    Q_D(DockTitleBar);
    if (d->m_menuButtonVisible == visible)
        return;
    d->m_menuButtonVisible = visible;
    updateButtons();
}

bool DockTitleBar::isMovable() const
{
    Q_D(const DockTitleBar);
    return d->m_movable;
}

void DockTitleBar::setMovable(bool movable)
{
    Q_D(DockTitleBar);
    if (d->m_movable == movable)
        return;
    d->m_movable = movable;
    // Being movable affects what is painted, through the grip rectangle, and no sizes, so a
    // repaint is enough.
    update();
}

// Brings the three standard buttons in line with their flags; buttons of other actions are left as
// they are. A missing button is skipped.
void DockTitleBar::updateButtons()
{
    Q_D(DockTitleBar);
    if (QToolButton *button = d->titleButton(DockTitleBarPrivate::CloseButton))
        button->setVisible(d->m_closeButtonVisible);
    if (QToolButton *button = d->titleButton(DockTitleBarPrivate::AutoHideButton))
        button->setVisible(d->m_autoHideButtonVisible);
    if (QToolButton *button = d->titleButton(DockTitleBarPrivate::MenuButton))
        button->setVisible(d->m_menuButtonVisible);
    // The visible buttons close up at the right end.
    d->updateLayout();
    hintChanged();
}

// The state lives in the button, not in the bar: without an auto-hide button the call is lost, and
// a newly created button starts with false.
void DockTitleBar::setAutoHideButtonState(bool state)
{
    Q_D(DockTitleBar);
    DockWidgetTitleButton *button = d->titleButton(DockTitleBarPrivate::AutoHideButton);
    if (button == nullptr || button->autoHideState() == state)
        return;
    button->setAutoHideState(state);
    button->update();
}

// Maps the panel's features to the flags of the bar. Each setter returns early on an unchanged
// value, so repeating the same features costs no new layout.
void DockTitleBar::updateFeatures(DockWidgetPanel::DockPanelFeatures features)
{
    setCloseButtonVisible(features.testFlag(DockWidgetPanel::DockPanelClosable));
    setAutoHideButtonVisible(features.testFlag(DockWidgetPanel::DockPanelHideable));
    setMenuButtonVisible(features.testFlag(DockWidgetPanel::DockPanelMenuButton));
    setMovable(features.testFlag(DockWidgetPanel::DockPanelDockable));
}

void DockTitleBar::initStyleOption(DockTitleBarStyleOption *option) const
{
    Q_D(const DockTitleBar);
    if (option == nullptr)
        return;
    // initFrom overwrites the common fields, so it has to run before the adjustments. The active
    // state it derives from the window is then replaced by the bar's own flag.
    option->initFrom(this);
    if (d->m_titleActive) {
        option->state |= QStyle::State_Active;
        option->palette.setCurrentColorGroup(QPalette::Active);
    } else {
        option->state &= ~QStyle::State_Active;
        option->palette.setCurrentColorGroup(QPalette::Inactive);
    }
    // In a tool bar the active state is dropped again, while the palette group chosen above stays.
    // The class is matched by its name.
    if (parentWidget() != nullptr && parentWidget()->inherits("DockToolBar"))
        option->state &= ~QStyle::State_Active;
    option->icon = d->m_icon;
    // The buttons are child widgets, so the style is not told of any close or float button of its
    // own.
    option->closable = false;
    option->floatable = false;
    option->movable = d->m_movable;
    option->title = d->m_caption;
    option->buttonsSize = buttonsSizeHint();
    // Comes last, since calcGripRect reads the title and the font metrics from this very option.
    option->gripRect = d->calcGripRect(*option);
}

// Tests both the widget under the pointer and the focus widget, as a click on one of these buttons
// also gives it the focus. With no focus widget in the application the answer is true at once,
// whatever the pointer is over.
bool DockTitleBar::checkSetFocus() const
{
    Q_D(const DockTitleBar);
    QWidget *focus = QApplication::focusWidget();
    if (focus == nullptr)
        return true;
    const QWidget *under = childAt(mapFromGlobal(QCursor::pos(screen())));
    const DockWidgetTitleButton *close = d->titleButton(DockTitleBarPrivate::CloseButton);
    if (close != nullptr && (close == under || close == focus))
        return false;
    const DockWidgetTitleButton *autoHide = d->titleButton(DockTitleBarPrivate::AutoHideButton);
    if (autoHide != nullptr && (autoHide == under || autoHide == focus))
        return false;
    return true;
}

// Adds up the widths and takes the greatest height of the items not hidden: buttons of 20x18 and
// 22x20 give 42x20. Without any the result is 0x0.
QSize DockTitleBar::buttonsSizeHint() const
{
    Q_D(const DockTitleBar);
    QSize size(0, 0);
    for (const DockTitleBarPrivate::TitleBarItem *item : d->m_items) {
        if (item->widget == nullptr || item->widget->isHidden())
            continue;
        const QSize hint = item->widget->sizeHint();
        size.rwidth() += hint.width();
        size.setHeight(qMax(size.height(), hint.height()));
    }
    return size;
}

// The largest of the text height, twice the style's button margin and the items' minimum heights,
// plus a scaled gap of 2 above and below. With text 11 high, a margin of 2, a button 20 high and
// no scaling this gives 20 + 4 = 24. The font is that of the parent if there is one. Hidden
// buttons count, so the height stays put when features change.
int DockTitleBar::titleHeight() const
{
    Q_D(const DockTitleBar);
    const QWidget *source = parentWidget() != nullptr ? parentWidget() : this;
    const QFontMetrics metrics = source->fontMetrics();
    int t = qMax(metrics.boundingRect(QLatin1Char('X')).height(),
                 2 * style()->pixelMetric(QStyle::PM_DockWidgetTitleBarButtonMargin, nullptr, this));
    for (const DockTitleBarPrivate::TitleBarItem *item : d->m_items) {
        if (item->widget != nullptr)
            t = qMax(t, qMin(DockTitleBarPrivate::calcMinSize(item->widget).height(), item->widget->maximumHeight()));
    }
    return t + 2 * zvl_DPIScaled(2, this);
}

void DockTitleBar::hintChanged()
{
    updateGeometry();
    // Whoever holds the bar may keep its sizes; it hears of the change even
    // while nothing is shown yet (updateGeometry alone stays silent then).
    if (QWidget *holder = parentWidget())
        holder->updateGeometry();
}

QSize DockTitleBar::sizeHint() const
{
    return minimumSizeHint();
}

// A bar without a parent asks for no room. Otherwise the title text adds nothing to the width; it
// is the buttons that must always fit.
QSize DockTitleBar::minimumSizeHint() const
{
    if (parentWidget() == nullptr)
        return QSize(0, 0);
    return QSize(buttonsSizeHint().width(), titleHeight());
}

bool DockTitleBar::event(QEvent *event)
{
    Q_D(DockTitleBar);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        // The item sizes and the style's button rectangle may both depend on the style and the
        // font, so the row is laid out afresh before the holder hears of new hints.
        d->updateLayout();
        hintChanged();
    }
    return QWidget::event(event);
}

void DockTitleBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    DockTitleBarStyleOption option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_DockWidgetTitle, &option, &painter, this);
}

void DockTitleBar::resizeEvent(QResizeEvent *event)
{
    Q_D(DockTitleBar);
    QWidget::resizeEvent(event);
    d->updateLayout();
}

// Keeps the item list in step with the bar's actions. An added action yields at most one item at
// the end of the list; a removed one takes its item along.
void DockTitleBar::actionEvent(QActionEvent *event)
{
    Q_D(DockTitleBar);
    QAction *action = event->action();
    if (event->type() == QEvent::ActionAdded) {
        if (QWidgetAction *widgetAction = qobject_cast<QWidgetAction *>(action)) {
            if (widgetAction->parent() != this)
                widgetAction->setParent(this);
            // The action may decline by returning null; then there is no item, and the action has
            // nothing to show in the bar.
            if (QWidget *widget = widgetAction->requestWidget(this)) {
                widget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
                auto *item = new DockTitleBarPrivate::TitleBarItem;
                item->widget = widget;
                item->customWidget = true;
                item->action = action;
                d->m_items.append(item);
                d->updateLayout();
                if (action->isVisible())
                    widget->show();
                hintChanged();
            }
        } else {
            QToolButton *button = nullptr;
            bool ok = false;
            // The property is read here once to choose the kind of button, so it must be set
            // before the action is added. Without it the conversion fails, and the action gets a
            // plain tool button.
            const int type = action->property(zvl_titleBarTypeButtonProperty).toInt(&ok);
            if (ok) {
                auto *titleButton = new DockWidgetTitleButton(this);
                titleButton->setDefaultAction(action);
                switch (type) {
                case DockTitleBarPrivate::AutoHideButton:
                    connect(titleButton, &QToolButton::clicked, this, &DockTitleBar::autoHideClicked);
                    break;
                case DockTitleBarPrivate::CloseButton:
                    connect(titleButton, &QToolButton::clicked, this, &DockTitleBar::closeClicked);
                    break;
                case DockTitleBarPrivate::MenuButton:
                    // The menu opens on the press itself, without a delay.
                    titleButton->setPopupMode(QToolButton::InstantPopup);
                    connect(titleButton, &QToolButton::clicked, this, &DockTitleBar::menuClicked);
                    break;
                // An unknown number still gives a title button, but one that sends none of the
                // bar's signals and that setButtonIcon leaves without an icon.
                default:
                    break;
                }
                button = titleButton;
            } else {
                button = new QToolButton(this);
                button->setDefaultAction(action);
            }
            auto *item = new DockTitleBarPrivate::TitleBarItem;
            item->widget = button;
            item->action = action;
            d->m_items.append(item);
            button->show();
            // A standard button takes the visibility its flag gives it.
            updateButtons();
        }
    } else if (event->type() == QEvent::ActionRemoved) {
        for (qsizetype i = 0; i < d->m_items.size(); ++i) {
            DockTitleBarPrivate::TitleBarItem *item = d->m_items.at(i);
            if (item->action != action)
                continue;
            d->m_items.removeAt(i);
            // A custom widget belongs to its action, which decides what becomes of it. A tool
            // button was created by the bar and is deleted here.
            if (item->customWidget) {
                if (QWidgetAction *widgetAction = qobject_cast<QWidgetAction *>(action)) {
                    if (item->widget != nullptr)
                        widgetAction->releaseWidget(item->widget);
                }
            } else {
                delete item->widget.data();
            }
            delete item;
            d->updateLayout();
            hintChanged();
            break;
        }
    }
    QWidget::actionEvent(event);
}

// ---------------------------------------------------------------------------
// DockWidgetTitleButton

DockWidgetTitleButton::DockWidgetTitleButton(QWidget *parent)
    : QToolButton(parent)
{
    // The buttons take the focus by a click but not by the Tab key. checkSetFocus relies on the
    // focus being there after a click.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

DockWidgetTitleButton::~DockWidgetTitleButton() = default;

int DockWidgetTitleButton::typeButton() const
{
    QAction *action = defaultAction();
    return action != nullptr ? action->property(zvl_titleBarTypeButtonProperty).toInt() : 0;
}

// Three quarters of the style's small icon size, rounded down: 16 gives 12.
QSize DockWidgetTitleButton::dockButtonIconSize() const
{
    const int side = int(0.75 * style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this));
    return QSize(side, side);
}

QSize DockWidgetTitleButton::sizeHint() const
{
    ensurePolished();
    // The size needs the option's geometry and state, not its icon, whose
    // images the style would render afresh for every layout question.
    QStyleOptionToolButton option;
    // This is the part of the option without the icon; initStyleOption adds the icon for painting.
    initButtonOption(&option);
    const int side = style()->pixelMetric(QStyle::PM_TitleBarButtonIconSize, nullptr, this);
    return style()->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(side, side), this);
}

QSize DockWidgetTitleButton::minimumSizeHint() const
{
    return sizeHint();
}

// The hover look is computed from underMouse when the option is filled, so entering and leaving
// just have to cause a repaint. A disabled button skips that.
void DockWidgetTitleButton::enterEvent(QEnterEvent *event)
{
    if (isEnabled())
        update();
    QToolButton::enterEvent(event);
}

void DockWidgetTitleButton::leaveEvent(QEvent *event)
{
    if (isEnabled())
        update();
    QToolButton::leaveEvent(event);
}

void DockWidgetTitleButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
}

void DockWidgetTitleButton::initStyleOption(QStyleOptionToolButton *option) const
{
    if (option == nullptr)
        return;
    // The order matters: setButtonIcon hands the option to the style and reads iconSize from it.
    initButtonOption(option);
    setButtonIcon(option);
}

// Fills in all but the icon, for both painting and sizeHint. Checked and pressed states come from
// the button, the active look from the title bar.
void DockWidgetTitleButton::initButtonOption(QStyleOptionToolButton *option) const
{
    option->initFrom(this);
    option->features = QStyleOptionToolButton::None;
    option->subControls = QStyle::SC_ToolButton;
    option->activeSubControls = QStyle::SC_ToolButton;
    option->arrowType = Qt::NoArrow;
    // The focus a click gives the button is not to be drawn as a focus frame.
    option->state &= ~QStyle::State_HasFocus;
    option->state |= QStyle::State_AutoRaise;
    if (isEnabled() && underMouse() && !isChecked() && !isDown())
        option->state |= QStyle::State_MouseOver;
    if (isChecked())
        option->state |= QStyle::State_On;
    if (isDown())
        option->state |= QStyle::State_Sunken;
    // Follows the bar's active flag rather than the window's state, so buttons and caption change
    // together. In any other parent the button looks inactive.
    const DockTitleBar *bar = qobject_cast<const DockTitleBar *>(parentWidget());
    if (bar != nullptr && bar->isTitleActive()) {
        option->state |= QStyle::State_Active;
        option->palette.setCurrentColorGroup(QPalette::Active);
    } else {
        option->state &= ~QStyle::State_Active;
        option->palette.setCurrentColorGroup(QPalette::Inactive);
    }
    option->iconSize = dockButtonIconSize();
}

// Overrides the default action's own icon with the style's image for the button's type.
void DockWidgetTitleButton::setButtonIcon(QStyleOptionToolButton *option) const
{
    switch (typeButton()) {
    case DockTitleBarPrivate::CloseButton:
        option->icon = style()->standardIcon(QStyle::SP_TitleBarCloseButton, option, this);
        break;
    case DockTitleBarPrivate::MenuButton:
        option->icon = style()->standardIcon(QStyle::SP_ArrowDown, option, this);
        break;
    case DockTitleBarPrivate::AutoHideButton: {
        QIcon icon;
        icon.addPixmap(style()->standardPixmap(QStyle::StandardPixmap(CommonStyle::SP_TitleBarPinButton), option, this),
                       QIcon::Active, QIcon::Off);
        icon.addPixmap(
            style()->standardPixmap(QStyle::StandardPixmap(CommonStyle::SP_TitleBarPinnedButton), option, this),
            QIcon::Active, QIcon::On);
        // The pin while the group is auto-hidden, the pinned image while it
        // is docked.
        const QIcon::State state = m_autoHideState ? QIcon::Off : QIcon::On;
        // Asks for the size the icon can really deliver within iconSize, then fixes the chosen
        // state in a plain icon, so the style does not pick by the button's checked state.
        const QSize size = icon.actualSize(option->iconSize, QIcon::Normal, state);
        option->icon = QIcon(icon.pixmap(size, QIcon::Normal, state));
        break;
    }
    default:
        option->icon = QIcon();
        break;
    }
}
