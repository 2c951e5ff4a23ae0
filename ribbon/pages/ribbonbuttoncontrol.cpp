// SPDX-License-Identifier: MIT
#include "ribbonbuttoncontrol.h"
#include "ribbongroup_p.h"
#include "ribbonpagehost_p.h"
#include "ribbonbutton.h"
#include "ribbongroup.h"

#include <QtCore/qcoreevent.h>
#include <QtGui/qaction.h>

using Definition = RibbonControlSizeDefinition;

// The icons and the label are kept here apart from the button, because the button shows one icon
// at a time and loses its text and icon to the default action. sizeChanged copies the fitting ones
// into it. The button is a Qt child of the control, so nothing here deletes it.
class RibbonButtonControlPrivate
{
public:
    RibbonButton *m_button = nullptr;
    QIcon m_largeIcon;
    QIcon m_smallIcon;
    QString m_label;
};

// The setters below loop over these four sizes, so the two simplified definitions keep their own
// values.
static constexpr Definition::GroupSize normalSizes[]
    = { Definition::GroupLarge, Definition::GroupMedium, Definition::GroupSmall, Definition::GroupPopup };

// Passing true as ignoreActionSettings keeps the base class from painting the action's icon and
// text beside the button or reserving width for them. The button shows both itself.
RibbonButtonControl::RibbonButtonControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
    , zvl_d_RibbonButtonControl(new RibbonButtonControlPrivate)
{
    Q_D(RibbonButtonControl);
    // setStretchable stores its flag without calling sizeChanged, so this can run while m_button
    // is still null.
    for (Definition::GroupSize size : normalSizes)
        sizeDefinition(size)->setStretchable(false);
    d->m_button = new RibbonButton(this);
    setContentWidget(d->m_button);
}

RibbonButtonControl::~RibbonButtonControl()
{
}

QIcon RibbonButtonControl::largeIcon() const
{
    Q_D(const RibbonButtonControl);
    return d->m_largeIcon;
}

// Stores the icon without touching the button, which takes it when sizeChanged next runs for a
// size with a large image. A later actionChanged replaces it with the action's icon.
void RibbonButtonControl::setLargeIcon(const QIcon &icon)
{
    Q_D(RibbonButtonControl);
    d->m_largeIcon = icon;
}

QIcon RibbonButtonControl::smallIcon() const
{
    Q_D(const RibbonButtonControl);
    return d->m_smallIcon;
}

void RibbonButtonControl::setSmallIcon(const QIcon &icon)
{
    Q_D(RibbonButtonControl);
    d->m_smallIcon = icon;
}

QString RibbonButtonControl::label() const
{
    Q_D(const RibbonButtonControl);
    return d->m_label;
}

// Like the icons, the label reaches the button at the next sizeChanged and is replaced when
// actionChanged finds an action.
void RibbonButtonControl::setLabel(const QString &label)
{
    Q_D(RibbonButtonControl);
    d->m_label = label;
}

QMenu *RibbonButtonControl::menu() const
{
    Q_D(const RibbonButtonControl);
    return d->m_button->menu();
}

void RibbonButtonControl::setMenu(QMenu *menu)
{
    Q_D(RibbonButtonControl);
    d->m_button->setMenu(menu);
}

QToolButton::ToolButtonPopupMode RibbonButtonControl::popupMode() const
{
    Q_D(const RibbonButtonControl);
    return d->m_button->popupMode();
}

void RibbonButtonControl::setPopupMode(QToolButton::ToolButtonPopupMode mode)
{
    Q_D(RibbonButtonControl);
    d->m_button->setPopupMode(mode);
}

Qt::ToolButtonStyle RibbonButtonControl::toolButtonStyle() const
{
    Q_D(const RibbonButtonControl);
    return d->m_button->toolButtonStyle();
}

// Translates one Qt style into the definitions of the normal sizes. A definition setter that
// changes a value runs sizeChanged, which sets the button's style again from the definition of the
// current size. For example, TextBesideIcon at GroupLarge turns ImageLarge into ImageSmall, and
// with the label visible the button ends up with the small icon and its text beside it. The direct
// call on the button covers the case where no definition changes.
void RibbonButtonControl::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    Q_D(RibbonButtonControl);
    switch (style) {
    case Qt::ToolButtonIconOnly:
        d->m_button->setToolButtonStyle(style);
        for (Definition::GroupSize size : normalSizes)
            sizeDefinition(size)->setLabelVisible(false);
        break;
    case Qt::ToolButtonTextOnly:
        d->m_button->setToolButtonStyle(style);
        for (Definition::GroupSize size : normalSizes) {
            sizeDefinition(size)->setImageSize(Definition::ImageNone);
            sizeDefinition(size)->setLabelVisible(true);
        }
        break;
    case Qt::ToolButtonTextBesideIcon:
        d->m_button->setToolButtonStyle(style);
        for (Definition::GroupSize size : normalSizes)
            sizeDefinition(size)->setImageSize(Definition::ImageSmall);
        break;
    case Qt::ToolButtonTextUnderIcon:
    case Qt::ToolButtonFollowStyle:
        // The follow style is resolved to text under icon here. Just GroupLarge gets an image
        // size; the other three keep theirs and have their label switched.
        d->m_button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        sizeDefinition(Definition::GroupLarge)->setImageSize(Definition::ImageLarge);
        sizeDefinition(Definition::GroupMedium)->setLabelVisible(true);
        sizeDefinition(Definition::GroupSmall)->setLabelVisible(false);
        sizeDefinition(Definition::GroupPopup)->setLabelVisible(true);
        break;
    default: d->m_button->setToolButtonStyle(style); break;
    }
}

QToolButton *RibbonButtonControl::widget() const
{
    Q_D(const RibbonButtonControl);
    return d->m_button;
}

// Snaps the height to the rows of the page so that buttons line up. With rows of 22 and three
// rows, a large button is 66 high and a small, text-only or text-beside-icon one is 22. Without a
// host the base hint is returned as it is.
QSize RibbonButtonControl::sizeHint() const
{
    Q_D(const RibbonButtonControl);
    QSize size = RibbonWidgetControl::sizeHint();
    RibbonGroup *group = parentGroup();
    RibbonPageHost *host = RibbonGroupPrivate::host(group);
    if (!host)
        return size;
    const Qt::ToolButtonStyle style = d->m_button->toolButtonStyle();
    if (d->m_button->isLargeIcon() && (style == Qt::ToolButtonIconOnly || style == Qt::ToolButtonTextUnderIcon))
        size.setHeight(host->rowItemHeight() * host->rowItemCount());
    else if (style == Qt::ToolButtonIconOnly || style == Qt::ToolButtonTextOnly
             || style == Qt::ToolButtonTextBesideIcon)
        size.setHeight(host->rowItemHeight());
    return size;
}

void RibbonButtonControl::sizeChanged(Definition::GroupSize size)
{
    Q_D(RibbonButtonControl);
    // Skips RibbonWidgetControl's version, whose label flag matters just to controls that draw the
    // action themselves.
    RibbonControl::sizeChanged(size);
    RibbonButton *button = d->m_button;
    if (!button)
        return;
    // Must come before the icon and text are set: QToolButton copies the action's own text and
    // icon into itself here and would overwrite them.
    button->setDefaultAction(defaultAction());
    const Definition *definition = sizeDefinition(size);
    const bool labelVisible = definition->isLabelVisible();
    switch (definition->imageSize()) {
    case Definition::ImageLarge:
        button->setLargeIcon(true);
        button->setIcon(d->m_largeIcon);
        button->setToolButtonStyle(labelVisible ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        if (labelVisible)
            button->setText(d->m_label);
        // Wrapping is taken from the definition for the large image alone; the other cases clear
        // it so that it does not linger from an earlier size.
        button->setWordWrap(definition->wordWrap());
        break;
    case Definition::ImageSmall:
        button->setLargeIcon(false);
        button->setIcon(d->m_smallIcon);
        button->setToolButtonStyle(labelVisible ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        if (labelVisible)
            button->setText(d->m_label);
        button->setWordWrap(false);
        break;
    case Definition::ImageNone:
        button->setLargeIcon(false);
        button->setIcon(QIcon());
        // The label flag is ignored without an image, since a button with neither would be blank.
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setText(d->m_label);
        button->setWordWrap(false);
        break;
    }
}

void RibbonButtonControl::actionChanged()
{
    Q_D(RibbonButtonControl);
    if (QAction *action = defaultAction()) {
        // An icon text that was not set is derived by Qt from the text, so "&Open..." gives
        // "Open". Without an action the earlier label and icons stay.
        d->m_label = action->iconText().isEmpty() ? action->text() : action->iconText();
        d->m_largeIcon = action->icon();
        d->m_smallIcon = action->icon();
    }
    RibbonWidgetControl::actionChanged();
}

// The base handles the event first; then the current size is applied again, so icon, text and
// wrapping are set anew under the changed font or style.
bool RibbonButtonControl::event(QEvent *event)
{
    const bool result = RibbonWidgetControl::event(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        sizeChanged(currentSize());
    return result;
}
