// SPDX-License-Identifier: MIT
#include "ribbonbuttoncontrol.h"
#include "ribbonbar.h"
#include "ribbonbutton.h"
#include "ribbongroup.h"

#include <QtCore/qcoreevent.h>
#include <QtGui/qaction.h>

using Definition = RibbonControlSizeDefinition;

// Hosts a tool button in a ribbon group and restyles it whenever the group size changes. Icons and
// label are kept here, filled by the setters or copied from the default action, because the button
// shows just the variant that fits the current size. The size definitions decide that variant:
// changing an image size or label flag there calls back into sizeChanged, which pushes icon, text
// and style to the button. The button itself is a child of the control and is registered as its
// content widget.
class RibbonButtonControlPrivate
{
public:
    RibbonButton *m_button = nullptr;
    QIcon m_largeIcon;
    QIcon m_smallIcon;
    QString m_label;
};

static constexpr Definition::GroupSize normalSizes[]
    = { Definition::GroupLarge, Definition::GroupMedium, Definition::GroupSmall, Definition::GroupPopup };

// Passing true makes the base class leave the action's icon and text alone; the button draws them,
// so they would otherwise appear twice.
RibbonButtonControl::RibbonButtonControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
    , zvl_d_RibbonButtonControl(new RibbonButtonControlPrivate)
{
    // setStretchable just stores its flag and does not call sizeChanged, so it can run before the
    // button exists.
    for (Definition::GroupSize size : normalSizes)
        sizeDefinition(size)->setStretchable(false);
    zvl_d_RibbonButtonControl->m_button = new RibbonButton(this);
    setContentWidget(zvl_d_RibbonButtonControl->m_button);
}

RibbonButtonControl::~RibbonButtonControl()
{
}

QIcon RibbonButtonControl::largeIcon() const
{
    return zvl_d_RibbonButtonControl->m_largeIcon;
}

// The icon is stored here and reaches the button when sizeChanged next runs for a size with
// ImageLarge.
void RibbonButtonControl::setLargeIcon(const QIcon &icon)
{
    zvl_d_RibbonButtonControl->m_largeIcon = icon;
}

QIcon RibbonButtonControl::smallIcon() const
{
    return zvl_d_RibbonButtonControl->m_smallIcon;
}

void RibbonButtonControl::setSmallIcon(const QIcon &icon)
{
    zvl_d_RibbonButtonControl->m_smallIcon = icon;
}

QString RibbonButtonControl::label() const
{
    return zvl_d_RibbonButtonControl->m_label;
}

void RibbonButtonControl::setLabel(const QString &label)
{
    zvl_d_RibbonButtonControl->m_label = label;
}

QMenu *RibbonButtonControl::menu() const
{
    return zvl_d_RibbonButtonControl->m_button->menu();
}

void RibbonButtonControl::setMenu(QMenu *menu)
{
    zvl_d_RibbonButtonControl->m_button->setMenu(menu);
}

QToolButton::ToolButtonPopupMode RibbonButtonControl::popupMode() const
{
    return zvl_d_RibbonButtonControl->m_button->popupMode();
}

void RibbonButtonControl::setPopupMode(QToolButton::ToolButtonPopupMode mode)
{
    zvl_d_RibbonButtonControl->m_button->setPopupMode(mode);
}

// Reports what the button shows now, which sizeChanged may have chosen; Qt::ToolButtonFollowStyle,
// for instance, is never passed on by setToolButtonStyle.
Qt::ToolButtonStyle RibbonButtonControl::toolButtonStyle() const
{
    return zvl_d_RibbonButtonControl->m_button->toolButtonStyle();
}

// Translates a button style into size definitions, since sizeChanged derives the button's style
// from them. The direct call on the button matters when the definitions already hold the wanted
// values, as their setters then return early. The two simplified sizes are left untouched.
void RibbonButtonControl::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    switch (style) {
    case Qt::ToolButtonIconOnly:
        zvl_d_RibbonButtonControl->m_button->setToolButtonStyle(style);
        for (Definition::GroupSize size : normalSizes)
            sizeDefinition(size)->setLabelVisible(false);
        break;
    case Qt::ToolButtonTextOnly:
        zvl_d_RibbonButtonControl->m_button->setToolButtonStyle(style);
        for (Definition::GroupSize size : normalSizes) {
            sizeDefinition(size)->setImageSize(Definition::ImageNone);
            sizeDefinition(size)->setLabelVisible(true);
        }
        break;
    case Qt::ToolButtonTextBesideIcon:
        zvl_d_RibbonButtonControl->m_button->setToolButtonStyle(style);
        for (Definition::GroupSize size : normalSizes)
            sizeDefinition(size)->setImageSize(Definition::ImageSmall);
        break;
    case Qt::ToolButtonTextUnderIcon:
    case Qt::ToolButtonFollowStyle:
        zvl_d_RibbonButtonControl->m_button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        sizeDefinition(Definition::GroupLarge)->setImageSize(Definition::ImageLarge);
        sizeDefinition(Definition::GroupMedium)->setLabelVisible(true);
        sizeDefinition(Definition::GroupSmall)->setLabelVisible(false);
        sizeDefinition(Definition::GroupPopup)->setLabelVisible(true);
        break;
    default: zvl_d_RibbonButtonControl->m_button->setToolButtonStyle(style); break;
    }
}

QToolButton *RibbonButtonControl::widget() const
{
    return zvl_d_RibbonButtonControl->m_button;
}

QSize RibbonButtonControl::sizeHint() const
{
    QSize size = RibbonWidgetControl::sizeHint();
    RibbonGroup *group = parentGroup();
    RibbonBar *bar = group ? group->ribbonBar() : nullptr;
    if (!bar)
        return size;
    const Qt::ToolButtonStyle style = zvl_d_RibbonButtonControl->m_button->toolButtonStyle();
    // A large button fills the group's height: with 3 rows of 22 pixels it asks for 66, while the
    // small styles ask for one row of 22.
    if (zvl_d_RibbonButtonControl->m_button->isLargeIcon() && (style == Qt::ToolButtonIconOnly || style == Qt::ToolButtonTextUnderIcon))
        size.setHeight(bar->rowItemHeight() * bar->rowItemCount());
    else if (style == Qt::ToolButtonIconOnly || style == Qt::ToolButtonTextOnly
             || style == Qt::ToolButtonTextBesideIcon)
        size.setHeight(bar->rowItemHeight());
    return size;
}

void RibbonButtonControl::sizeChanged(Definition::GroupSize size)
{
    RibbonControl::sizeChanged(size);
    RibbonButton *button = zvl_d_RibbonButtonControl->m_button;
    if (!button)
        return;
    // This must come first: QToolButton copies the action's icon and text here, and the lines
    // below replace them with the variant for this size.
    button->setDefaultAction(defaultAction());
    const Definition *definition = sizeDefinition(size);
    const bool labelVisible = definition->isLabelVisible();
    switch (definition->imageSize()) {
    case Definition::ImageLarge:
        button->setLargeIcon(true);
        button->setIcon(zvl_d_RibbonButtonControl->m_largeIcon);
        button->setToolButtonStyle(labelVisible ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        if (labelVisible)
            button->setText(zvl_d_RibbonButtonControl->m_label);
        button->setWordWrap(definition->wordWrap());
        break;
    case Definition::ImageSmall:
        button->setLargeIcon(false);
        button->setIcon(zvl_d_RibbonButtonControl->m_smallIcon);
        button->setToolButtonStyle(labelVisible ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        if (labelVisible)
            button->setText(zvl_d_RibbonButtonControl->m_label);
        button->setWordWrap(false);
        break;
    case Definition::ImageNone:
        button->setLargeIcon(false);
        button->setIcon(QIcon());
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setText(zvl_d_RibbonButtonControl->m_label);
        button->setWordWrap(false);
        break;
    }
}

// Replaces icons and label set by hand with those of the new action; a null action leaves the
// stored values standing. The button is not touched until sizeChanged runs.
void RibbonButtonControl::actionChanged()
{
    if (QAction *action = defaultAction()) {
        zvl_d_RibbonButtonControl->m_label = action->iconText().isEmpty() ? action->text() : action->iconText();
        zvl_d_RibbonButtonControl->m_largeIcon = action->icon();
        zvl_d_RibbonButtonControl->m_smallIcon = action->icon();
    }
    RibbonWidgetControl::actionChanged();
}

bool RibbonButtonControl::event(QEvent *event)
{
    const bool result = RibbonWidgetControl::event(event);
    // Runs after the base class has handled the event, so the button is set up again under the new
    // font or style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        sizeChanged(currentSize());
    return result;
}
