// SPDX-License-Identifier: MIT
#include "ribbonquickaccessbar.h"
#include "ribbonquickaccessbar_p.h"
#include "actiongroupcustomization_p.h"
#include "ribbonglobal.h"
#include "ribbonglobal_p.h"

#include <commonstyle.h>
#include <ribbonstyleoption.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyleoption.h>

namespace
{
// Runs a tool bar of commands that ends with a half-width button opening the customize menu. The
// private object creates the customization and the customize action, and from then on the bar's
// action events keep the customization's list in step with its commands. Visibility calls are
// handed to that customization too. Both pointers are cleared before the objects are deleted, and
// the methods that work on the customization test them for null. The property named here marks the
// customize action.
const char *const kInvisibleAction = "__zvl_Action_Invisible";
} // namespace

// ---------------------------------------------------------------------------
// RibbonQuickButtonAction

RibbonQuickButtonAction::RibbonQuickButtonAction(ActionGroupCustomization *customization)
    : QWidgetAction(nullptr)
    , m_customization(customization)
{ }

QWidget *RibbonQuickButtonAction::createWidget(QWidget *parent)
{
    auto *button = new RibbonQuickAccessCustomizeButton(parent);
    button->setPopupMode(QToolButton::InstantPopup);
    // The tool button does not take ownership of the menu, so deleting the button does not delete
    // the menu through it.
    button->setMenu(m_customization->customizeMenu());
    return button;
}

void RibbonQuickButtonAction::deleteWidget(QWidget *widget)
{
    QWidgetAction::deleteWidget(widget);
}

// ---------------------------------------------------------------------------
// RibbonQuickAccessCustomizeButton

RibbonQuickAccessCustomizeButton::RibbonQuickAccessCustomizeButton(QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("ZvlRibbonQuickAccessButton"));
}

QSize RibbonQuickAccessCustomizeButton::sizeHint() const
{
    QSize size = QToolButton::sizeHint();
    // Integer division rounds down: a base width of 23 gives 11. The height stays that of a normal
    // tool button.
    size.setWidth(size.width() / 2);
    return size;
}

void RibbonQuickAccessCustomizeButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // QToolButton's own painting is not called, so this primitive draws the whole button.
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_ToolCustomizeButton), &option, &painter, this);
}

// ---------------------------------------------------------------------------
// RibbonQuickAccessBarPrivate

RibbonQuickAccessBarPrivate::RibbonQuickAccessBarPrivate(RibbonQuickAccessBar *bar)
    : m_bar(bar)
{ }

RibbonQuickAccessBarPrivate::~RibbonQuickAccessBarPrivate()
{
    release();
}

void RibbonQuickAccessBarPrivate::init()
{
    m_bar->setAutoFillBackground(false);
    m_bar->setAttribute(Qt::WA_NoSystemBackground);
    m_bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The first bar's style sets the size for every later bar; a style
    // change of a bar asks its style again.
    static const int firstIconSize = m_bar->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_bar);
    m_bar->setIconSize(QSize(firstIconSize, firstIconSize));
    m_bar->setMovable(false);
    m_bar->setFloatable(false);

    m_customization = new ActionGroupCustomization(m_bar);
    connect(m_customization, &ActionGroupCustomization::showCustomizeMenu, m_bar,
            &RibbonQuickAccessBar::showCustomizeMenu);

    m_customizeAction = new RibbonQuickButtonAction(m_customization);
    m_customizeAction->setProperty(kInvisibleAction, true);
    m_customizeAction->setToolTip(zvl_ribbonTr(ZvlRibbonCustomizeQuickAccessToolBarDotString));
    // The action event this sends reaches actionEvent(), which compares against m_customizeAction.
    // The member must be set before this call, or the button could not be told from a command
    // there.
    m_bar->addAction(m_customizeAction);
}

// Called from the bar's destructor and also from this object's. The exchange leaves null behind,
// so a further call only deletes null pointers, which does nothing.
void RibbonQuickAccessBarPrivate::release()
{
    // Cleared first: the action events these deletions cause find nothing.
    ActionGroupCustomization *customization = std::exchange(m_customization, nullptr);
    RibbonQuickButtonAction *action = std::exchange(m_customizeAction, nullptr);
    delete customization;
    delete action;
}

// ---------------------------------------------------------------------------
// RibbonQuickAccessBar

RibbonQuickAccessBar::RibbonQuickAccessBar(QWidget *parent)
    : QToolBar(parent)
    , zvl_d_RibbonQuickAccessBar(new RibbonQuickAccessBarPrivate(this))
{
    Q_D(RibbonQuickAccessBar);
    d->init();
}

RibbonQuickAccessBar::~RibbonQuickAccessBar()
{
    Q_D(RibbonQuickAccessBar);
    d->release();
}

QAction *RibbonQuickAccessBar::actionCustomizeButton() const
{
    Q_D(const RibbonQuickAccessBar);
    return d->m_customizeAction;
}

void RibbonQuickAccessBar::setActionVisible(QAction *action, bool visible)
{
    Q_D(RibbonQuickAccessBar);
    // Only a listed command: anything else would stand on the bar outside
    // the list, and the customize button must not go. Separators next to the
    // command follow it, as through the menu.
    ActionGroupCustomization *customization = d->m_customization;
    if (customization != nullptr && customization->exists(action) && !action->isSeparator()) {
        customization->setActionVisible(action, visible);
        customization->updateSeparators();
    }
}

bool RibbonQuickAccessBar::isActionVisible(QAction *action) const
{
    Q_D(const RibbonQuickAccessBar);
    const ActionGroupCustomization *customization = d->m_customization;
    // Once release() has run there is no customization, and the answer is false.
    return customization != nullptr && customization->isActionVisible(action);
}

int RibbonQuickAccessBar::visibleCount() const
{
    // The customize action is in the list as well, so a size of 1 means no commands and gives 0,
    // while sizes of 2 and 5 both give 1.
    return actions().size() > 1 ? 1 : 0;
}

void RibbonQuickAccessBar::paintContent(QPainter *painter)
{
    RibbonQuickAccessBarStyleOption option;
    initStyleOption(&option);
    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonQuickAccessBar), &option, painter, this);
}

QSize RibbonQuickAccessBar::sizeHint() const
{
    // QWidget answers with the total size hint of the bar's layout.
    return QWidget::sizeHint();
}

bool RibbonQuickAccessBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        // A bar with a parent takes its size hint as its size on each show and hide; one without a
        // parent keeps its size.
        if (parent() != nullptr)
            adjustSize();
        break;
    case QEvent::StyleChange: {
        const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        // An explicitly set icon size stops QToolBar from following the style by itself, so the
        // new style is asked here.
        setIconSize(QSize(size, size));
        break;
    }
    default: break;
    }
    return QToolBar::event(event);
}

void RibbonQuickAccessBar::actionEvent(QActionEvent *event)
{
    // The base class goes first, so the tool bar's layout knows the change before the order is
    // corrected below.
    QToolBar::actionEvent(event);
    Q_D(RibbonQuickAccessBar);
    QAction *action = event->action();
    // One of the pointers can be null while init() is still building, and both are once release()
    // has started.
    if (d->m_customization == nullptr || d->m_customizeAction == nullptr || action == d->m_customizeAction)
        return;
    if (event->type() == QEvent::ActionAdded) {
        d->m_customization->add(action);
        // The customize button stays last.
        if (actions().constLast() != d->m_customizeAction) {
            // With commands A and B and the button C, adding D gives A, B, C, D, and moving C
            // gives A, B, D, C. The two events this causes carry the customize action and return
            // early above.
            removeAction(d->m_customizeAction);
            addAction(d->m_customizeAction);
        }
    } else if (event->type() == QEvent::ActionRemoved) {
        d->m_customization->remove(action);
    }
}

void RibbonQuickAccessBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintContent(&painter);
}

void RibbonQuickAccessBar::resizeEvent(QResizeEvent *)
{ }
