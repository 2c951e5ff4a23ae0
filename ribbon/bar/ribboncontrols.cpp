// SPDX-License-Identifier: MIT
#include "ribboncontrols.h"
#include "ribboncontrols_p.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbongroup_p.h"

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

using GroupSize = RibbonControlSizeDefinition::GroupSize;

// Sizes up to GroupPopup belong to the normal ribbon, the two above to the
// simplified one; a control or group never keeps a size of the other mode.
static constexpr int lastNormalSize = RibbonControlSizeDefinition::GroupPopup;
// Implements the controls that sit in a ribbon group and the per-size settings that shape them. A
// control owns one definition for each of six group sizes; the group size in force picks the
// definition, and sizeChanged applies it. Changing a definition's image size, label flag or word
// wrap runs sizeChanged again at once. The widget control adds a hosted child widget, draws the
// action's icon and text before it, and tells the group when the child's wanted size changes or
// the child goes away. The column break reuses that base to draw a separator.
static constexpr int lastSizeBelowSimplified = int(RibbonControlSizeDefinition::GroupSimplified) - 1;

// Goes through currentSize, so a control whose bar has switched mode is first moved to a size of
// that mode. sizeChanged is virtual, so subclasses refresh their own look here.
void RibbonControlSizeDefinitionPrivate::reapply() const
{
    if (m_control)
        m_control->sizeChanged(m_control->currentSize());
}

// The object has no QObject parent; the control keeps it in a list and deletes it. Fields are set
// directly instead of through the setters, because those would call sizeChanged on a control that
// is still being constructed.
RibbonControlSizeDefinition::RibbonControlSizeDefinition(RibbonControl *parent, GroupSize size)
    : QObject()
    , zvl_d_RibbonControlSizeDefinition(new RibbonControlSizeDefinitionPrivate)
{
    zvl_d_RibbonControlSizeDefinition->m_control = parent;
    switch (size) {
    case GroupLarge:
        zvl_d_RibbonControlSizeDefinition->m_imageSize = ImageLarge;
        zvl_d_RibbonControlSizeDefinition->m_labelVisible = true;
        break;
    case GroupMedium:
    case GroupSimplified:
    // These sizes show the label and keep the default image size of the private class.
    case GroupSimplifiedOverflow: zvl_d_RibbonControlSizeDefinition->m_labelVisible = true; break;
    case GroupPopup:
        zvl_d_RibbonControlSizeDefinition->m_imageSize = ImageLarge;
        zvl_d_RibbonControlSizeDefinition->m_labelVisible = true;
        zvl_d_RibbonControlSizeDefinition->m_popup = true;
        break;
    case GroupSmall:
    default: break;
    }
}

RibbonControlSizeDefinition::~RibbonControlSizeDefinition()
{
}

RibbonControlSizeDefinition::ControlImageSize RibbonControlSizeDefinition::imageSize() const
{
    return zvl_d_RibbonControlSizeDefinition->m_imageSize;
}

void RibbonControlSizeDefinition::setImageSize(ControlImageSize size)
{
    // An unchanged value returns early, which spares the control a needless pass through
    // sizeChanged.
    if (zvl_d_RibbonControlSizeDefinition->m_imageSize == size)
        return;
    zvl_d_RibbonControlSizeDefinition->m_imageSize = size;
    zvl_d_RibbonControlSizeDefinition->reapply();
}

bool RibbonControlSizeDefinition::isLabelVisible() const
{
    return zvl_d_RibbonControlSizeDefinition->m_labelVisible;
}

void RibbonControlSizeDefinition::setLabelVisible(bool visible)
{
    if (zvl_d_RibbonControlSizeDefinition->m_labelVisible == visible)
        return;
    zvl_d_RibbonControlSizeDefinition->m_labelVisible = visible;
    zvl_d_RibbonControlSizeDefinition->reapply();
}

bool RibbonControlSizeDefinition::wordWrap() const
{
    return zvl_d_RibbonControlSizeDefinition->m_wordWrap;
}

void RibbonControlSizeDefinition::setWordWrap(bool on)
{
    if (zvl_d_RibbonControlSizeDefinition->m_wordWrap == on)
        return;
    zvl_d_RibbonControlSizeDefinition->m_wordWrap = on;
    zvl_d_RibbonControlSizeDefinition->reapply();
}

bool RibbonControlSizeDefinition::isPopup() const
{
    return zvl_d_RibbonControlSizeDefinition->m_popup;
}

// Unlike the image size, label and word wrap setters, this one and those below just store the
// value. The control is not told, so a caller that needs an immediate effect must trigger it.
void RibbonControlSizeDefinition::setPopup(bool popup)
{
    zvl_d_RibbonControlSizeDefinition->m_popup = popup;
}

bool RibbonControlSizeDefinition::showSeparator() const
{
    return zvl_d_RibbonControlSizeDefinition->m_showSeparator;
}

void RibbonControlSizeDefinition::setShowSeparator(bool showSeparator)
{
    zvl_d_RibbonControlSizeDefinition->m_showSeparator = showSeparator;
}

bool RibbonControlSizeDefinition::isVisible() const
{
    return zvl_d_RibbonControlSizeDefinition->m_visible;
}

void RibbonControlSizeDefinition::setVisible(bool visible)
{
    zvl_d_RibbonControlSizeDefinition->m_visible = visible;
}

bool RibbonControlSizeDefinition::isEnabled() const
{
    return zvl_d_RibbonControlSizeDefinition->m_enabled;
}

void RibbonControlSizeDefinition::setEnabled(bool enabled)
{
    zvl_d_RibbonControlSizeDefinition->m_enabled = enabled;
}

bool RibbonControlSizeDefinition::isStretchable() const
{
    return zvl_d_RibbonControlSizeDefinition->m_stretchable;
}

void RibbonControlSizeDefinition::setStretchable(bool stretchable)
{
    zvl_d_RibbonControlSizeDefinition->m_stretchable = stretchable;
}

int RibbonControlSizeDefinition::visualIndex() const
{
    return zvl_d_RibbonControlSizeDefinition->m_visualIndex;
}

void RibbonControlSizeDefinition::setVisualIndex(int index)
{
    zvl_d_RibbonControlSizeDefinition->m_visualIndex = index;
}

int RibbonControlSizeDefinition::minimumItemCount() const
{
    return zvl_d_RibbonControlSizeDefinition->m_minimumItemCount;
}

void RibbonControlSizeDefinition::setMinimumItemCount(int count)
{
    zvl_d_RibbonControlSizeDefinition->m_minimumItemCount = count;
}

int RibbonControlSizeDefinition::maximumItemCount() const
{
    return zvl_d_RibbonControlSizeDefinition->m_maximumItemCount;
}

void RibbonControlSizeDefinition::setMaximumItemCount(int count)
{
    zvl_d_RibbonControlSizeDefinition->m_maximumItemCount = count;
}

/* RibbonControl */

const GroupSize RibbonControlPrivate::allSizes[6]
    = { RibbonControlSizeDefinition::GroupLarge,      RibbonControlSizeDefinition::GroupMedium,
        RibbonControlSizeDefinition::GroupSmall,      RibbonControlSizeDefinition::GroupPopup,
        RibbonControlSizeDefinition::GroupSimplified, RibbonControlSizeDefinition::GroupSimplifiedOverflow };

// The position in allSizes is also the position in the control's list of definitions. A size not
// in the table gives -1, which callers must handle before indexing.
int RibbonControlPrivate::sizeIndex(GroupSize size)
{
    for (int i = 0; i < 6; ++i) {
        if (allSizes[i] == size)
            return i;
    }
    return -1;
}

RibbonControl::RibbonControl(RibbonGroup *parent)
    : QWidget(nullptr)
    , zvl_d_RibbonControl(new RibbonControlPrivate)
{
    // A control joins its group through RibbonGroup::addControl, not here.
    Q_UNUSED(parent);
    // Appending in the order of allSizes is what lets sizeDefinition look entries up by sizeIndex.
    for (GroupSize size : RibbonControlPrivate::allSizes)
        zvl_d_RibbonControl->m_sizeDefinitions.append(new RibbonControlSizeDefinition(this, size));
}

RibbonControl::~RibbonControl()
{
    // The group must drop its pointer to this control before the control is gone. Doing it first
    // also means the definitions still exist while the group reacts.
    if (zvl_d_RibbonControl->m_parentGroup)
        RibbonGroupPrivate::get(zvl_d_RibbonControl->m_parentGroup)->forgetControl(this);
    qDeleteAll(zvl_d_RibbonControl->m_sizeDefinitions);
}

RibbonGroup *RibbonControl::parentGroup() const
{
    return zvl_d_RibbonControl->m_parentGroup;
}

QAction *RibbonControl::defaultAction() const
{
    return zvl_d_RibbonControl->m_defaultAction;
}

void RibbonControl::setDefaultAction(QAction *action)
{
    // Setting the same action again does nothing, so actionChanged does not overwrite values that
    // were adjusted since.
    if (zvl_d_RibbonControl->m_defaultAction == action)
        return;
    zvl_d_RibbonControl->m_defaultAction = action;
    actionChanged();
}

RibbonControlSizeDefinition *RibbonControl::sizeDefinition(GroupSize size) const
{
    const int index = RibbonControlPrivate::sizeIndex(size);
    // An unknown size falls back to entry 0, the GroupLarge definition, so the result is a valid
    // entry whatever is passed.
    return zvl_d_RibbonControl->m_sizeDefinitions.at(index < 0 ? 0 : index);
}

// Although const, this corrects the stored size to suit the bar's mode. A GroupMedium control
// becomes GroupSimplified when the bar turns simplified, and comes back as GroupLarge, since the
// earlier size is not remembered. Without a group or bar the normal mode is assumed.
GroupSize RibbonControl::currentSize() const
{
    const GroupSize stored = zvl_d_RibbonControl->m_currentSize;
    GroupSize size = stored;
    const RibbonBar *bar = zvl_d_RibbonControl->m_parentGroup ? zvl_d_RibbonControl->m_parentGroup->ribbonBar() : nullptr;
    if (bar && bar->simplifiedMode()) {
        if (size <= lastSizeBelowSimplified)
            size = RibbonControlSizeDefinition::GroupSimplified;
    } else if (size > lastNormalSize) {
        size = RibbonControlSizeDefinition::GroupLarge;
    }
    // The size is stored before sizeChanged is called, so a nested currentSize finds nothing left
    // to correct and the calls do not recurse.
    zvl_d_RibbonControl->m_currentSize = size;
    if (size != stored) {
        // The mode changed under the control: it takes the new size's look.
        const_cast<RibbonControl *>(this)->sizeChanged(size);
        // Read again, because an override of sizeChanged may have settled on another size.
        return zvl_d_RibbonControl->m_currentSize;
    }
    return size;
}

// Gives an invalid size for a null widget. The maximum is applied last and so wins over the
// minimum: a hint of 40, a minimum of 60 and a maximum of 50 give 50.
QSize RibbonControl::getBoundedSizeHint(const QWidget *widget)
{
    if (!widget)
        return QSize();
    QSize size = widget->sizeHint().expandedTo(widget->minimumSizeHint()).expandedTo(widget->minimumSize());
    return size.boundedTo(widget->maximumSize());
}

// Steps between the two simplified sizes and returns whether the size really changed. Shrinking
// GroupSimplified gives GroupSimplifiedOverflow and true; shrinking once more gives false.
// Controls in a normal size are left alone.
bool RibbonControl::adjustCurrentSize(bool expand)
{
    const GroupSize size = currentSize();
    if (size < RibbonControlSizeDefinition::GroupSimplified)
        return false;
    if (expand && size == RibbonControlSizeDefinition::GroupSimplifiedOverflow)
        sizeChanged(RibbonControlSizeDefinition::GroupSimplified);
    else if (!expand && size == RibbonControlSizeDefinition::GroupSimplified)
        sizeChanged(RibbonControlSizeDefinition::GroupSimplifiedOverflow);
    return currentSize() != size;
}

// Records the size that currentSize reports. Overrides have to call this, or the control would
// keep its old size and adjustCurrentSize would report no change.
void RibbonControl::sizeChanged(GroupSize size)
{
    zvl_d_RibbonControl->m_currentSize = size;
}

void RibbonControl::actionChanged()
{ }

void RibbonControl::updateLayout()
{ }

void RibbonControl::setDirty()
{ }

void RibbonControl::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
}

/* RibbonWidgetControl */

void RibbonWidgetControlPrivate::initStyleOption(QStyleOptionButton *option) const
{
    // Icon and text stay empty when there is no action or its settings are ignored, which makes
    // decorationWidth return 0 and leaves the full width to the content.
    option->initFrom(m_control);
    QAction *action = m_control->defaultAction();
    if (!action || m_ignoreActionSettings)
        return;
    option->icon = action->icon();
    option->text = m_labelVisible ? action->text() : QString();
    // The icon has to be set before this, and its size is limited by the control's present
    // rectangle.
    option->iconSize = option->icon.actualSize(option->rect.size(), QIcon::Normal, QIcon::Off);
}

// Width taken by icon and text before the content, each followed by the left margin. A 16 pixel
// icon and a 50 pixel text with margin 4 give 20 + 54 = 74.
int RibbonWidgetControlPrivate::decorationWidth(const QStyleOptionButton &option) const
{
    int width = 0;
    if (!option.icon.isNull())
        width += option.iconSize.width() + m_marginLeft;
    if (!option.text.isEmpty())
        width += option.fontMetrics.boundingRect(option.text).width() + m_marginLeft;
    return width;
}

RibbonWidgetControl::RibbonWidgetControl(RibbonGroup *parent, bool ignoreActionSettings)
    : RibbonControl(parent)
    , zvl_d_RibbonWidgetControl(new RibbonWidgetControlPrivate(this))
{
    zvl_d_RibbonWidgetControl->m_ignoreActionSettings = ignoreActionSettings;
    setMargin(4);
    if (!ignoreActionSettings) {
        // A setter that changes a value calls sizeChanged, which during construction resolves to
        // this class's version; the private object must therefore already exist.
        sizeDefinition(RibbonControlSizeDefinition::GroupLarge)->setLabelVisible(true);
        sizeDefinition(RibbonControlSizeDefinition::GroupMedium)->setLabelVisible(true);
        sizeDefinition(RibbonControlSizeDefinition::GroupSmall)->setLabelVisible(false);
        sizeDefinition(RibbonControlSizeDefinition::GroupPopup)->setLabelVisible(true);
        setAttribute(Qt::WA_Hover);
    }
}

RibbonWidgetControl::~RibbonWidgetControl()
{
    // The content widget dies with its parent; it must not be taken for an
    // outside deletion on the way.
    zvl_d_RibbonWidgetControl->m_contentWidget = nullptr;
    zvl_d_RibbonWidgetControl->m_laidOutContent = QSize();
}

QWidget *RibbonWidgetControl::contentWidget() const
{
    return zvl_d_RibbonWidgetControl->m_contentWidget;
}

// Takes ownership of the widget and deletes the previous one. Null leaves the control empty.
void RibbonWidgetControl::setContentWidget(QWidget *widget)
{
    if (zvl_d_RibbonWidgetControl->m_contentWidget == widget)
        return;
    // Forget the old widget before it goes, so its removal is not mistaken for
    // the host deleting the control's widget.
    QWidget *old = zvl_d_RibbonWidgetControl->m_contentWidget;
    zvl_d_RibbonWidgetControl->m_contentWidget = widget;
    // An invalid size means not laid out yet, so the next layout request is passed to the group.
    zvl_d_RibbonWidgetControl->m_laidOutContent = QSize();
    zvl_d_RibbonWidgetControl->m_contentLost = false;
    delete old;
    if (!widget)
        return;
    // A default font clears the widget's own font settings, so it inherits the font of the
    // control.
    widget->setFont(QFont());
    widget->setParent(this);
    // Needed because setParent hides a widget, even one that was visible before.
    widget->show();
    widget->setAttribute(Qt::WA_MacSmallSize);
}

int RibbonWidgetControl::margin() const
{
    return zvl_d_RibbonWidgetControl->m_marginLeft;
}

// Sets the horizontal margins and resets top and bottom to 0.
void RibbonWidgetControl::setMargin(int margin)
{
    setMargins(margin, 0, margin, 0);
}

void RibbonWidgetControl::setMargins(int left, int top, int right, int bottom)
{
    zvl_d_RibbonWidgetControl->m_marginLeft = left;
    zvl_d_RibbonWidgetControl->m_marginTop = top;
    zvl_d_RibbonWidgetControl->m_marginRight = right;
    zvl_d_RibbonWidgetControl->m_marginBottom = bottom;
}

void RibbonWidgetControl::sizeChanged(GroupSize size)
{
    RibbonControl::sizeChanged(size);
    // Cached for initStyleOption, which leaves the action's text empty when the label is hidden.
    zvl_d_RibbonWidgetControl->m_labelVisible = sizeDefinition(size)->isLabelVisible();
}

// The hint is the decoration width plus the content's bounded hint: 74 for icon and text and 100
// for the content give 174.
QSize RibbonWidgetControl::sizeHint() const
{
    if (!zvl_d_RibbonWidgetControl->m_contentWidget)
        return QWidget::sizeHint();
    QStyleOptionButton option;
    zvl_d_RibbonWidgetControl->initStyleOption(&option);
    const QSize content = getBoundedSizeHint(zvl_d_RibbonWidgetControl->m_contentWidget);
    return QSize(content.width() + zvl_d_RibbonWidgetControl->decorationWidth(option), content.height());
}

bool RibbonWidgetControl::event(QEvent *event)
{
    // The hosted widget asks for another size (a label given a longer text):
    // the group makes room for it.
    if (event->type() == QEvent::LayoutRequest) {
        QWidget *content = zvl_d_RibbonWidgetControl->m_contentWidget;
        // A request that leaves the content's size as it was at the last resize is not passed on,
        // so laying out the group does not keep causing new layouts.
        const bool same = content != nullptr && zvl_d_RibbonWidgetControl->m_laidOutContent.isValid()
            && getBoundedSizeHint(content) == zvl_d_RibbonWidgetControl->m_laidOutContent;
        RibbonGroup *group = parentGroup();
        if (group != nullptr && !same)
            RibbonGroupPrivate::get(group)->scheduleLayoutParent();
    }
    return RibbonControl::event(event);
}

void RibbonWidgetControl::childEvent(QChildEvent *event)
{
    RibbonControl::childEvent(event);
    if (!zvl_d_RibbonWidgetControl.get() || event->type() != QEvent::ChildRemoved)
        return;
    // Just the address is compared, since a child being destroyed is no longer a complete widget.
    // A widget replaced by setContentWidget does not match and stops here.
    if (!zvl_d_RibbonWidgetControl->m_contentWidget || event->child() != zvl_d_RibbonWidgetControl->m_contentWidget)
        return;
    // The host deleted or took the hosted widget. Forget it whatever made the
    // control, so no size or paint reaches it again.
    zvl_d_RibbonWidgetControl->m_contentWidget = nullptr;
    zvl_d_RibbonWidgetControl->m_laidOutContent = QSize();
    zvl_d_RibbonWidgetControl->m_contentLost = true;
    RibbonGroup *group = parentGroup();
    if (!group)
        return;
    if (QAction *action = defaultAction()) {
        // A control made for an action leaves its group with the action.
        group->removeAction(action);
        return;
    }
    // A control the host added itself stays the host's: it remains in the
    // group, empty, and takes no room there.
    RibbonGroupPrivate::get(group)->updateLayoutParent();
}

void RibbonWidgetControl::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (zvl_d_RibbonWidgetControl->m_ignoreActionSettings || !zvl_d_RibbonWidgetControl->m_contentWidget)
        return;
    QStyleOptionButton option;
    zvl_d_RibbonWidgetControl->initStyleOption(&option);
    QPainter painter(this);
    int x = 0;
    if (!option.icon.isNull()) {
        const QRect iconRect(0, 0, option.iconSize.width(), height());
        const QIcon::Mode mode = zvl_d_RibbonWidgetControl->m_contentWidget->isEnabled() ? QIcon::Normal : QIcon::Disabled;
        option.icon.paint(&painter, iconRect, Qt::AlignLeft | Qt::AlignVCenter, mode, QIcon::Off);
        // Advances by the same icon width and margin as decorationWidth, so the text ends before
        // the content begins.
        x = option.iconSize.width() + margin();
    }
    if (!option.text.isEmpty()) {
        const QRect textRect(x, 0, option.fontMetrics.boundingRect(option.text).width(), height());
        style()->drawItemText(&painter, textRect, Qt::AlignVCenter | Qt::TextHideMnemonic, option.palette, isEnabled(),
                              option.text, QPalette::WindowText);
    }
}

void RibbonWidgetControl::resizeEvent(QResizeEvent *event)
{
    if (QWidget *content = zvl_d_RibbonWidgetControl->m_contentWidget) {
        // Recorded before the content is moved, so that event can compare later layout requests
        // with the size used here.
        zvl_d_RibbonWidgetControl->m_laidOutContent = getBoundedSizeHint(content);
        QStyleOptionButton option;
        zvl_d_RibbonWidgetControl->initStyleOption(&option);
        const int x = zvl_d_RibbonWidgetControl->decorationWidth(option);
        const int h = height() - zvl_d_RibbonWidgetControl->m_marginTop - zvl_d_RibbonWidgetControl->m_marginBottom;
        const QRect target(x, zvl_d_RibbonWidgetControl->m_marginTop, width() - x, h);
        const QSize size(qMin(width() - x, content->maximumWidth()), h);
        // The content sits at the far end of the space left over, mirrored in right-to-left
        // layouts. In a control 200 wide with 74 of decoration, 126 remain; content limited to 100
        // starts at x = 100.
        content->setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignRight, size, target));
    }
    QWidget::resizeEvent(event);
}

/* RibbonColumnBreakControl */

void RibbonColumnBreakControlPrivate::initStyleOption(const RibbonColumnBreakControl *control,
                                                      QStyleOptionGroupBox *option) const
{
    option->initFrom(control);
    // Styles draw the separator of a horizontal tool bar as an upright line, which is what divides
    // columns.
    option->state |= QStyle::State_Horizontal;
    option->textAlignment = m_textAlignment;
    if (QAction *action = control->defaultAction())
        option->text = action->text();
}

RibbonColumnBreakControl::RibbonColumnBreakControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
    , zvl_d_RibbonColumnBreakControl(new RibbonColumnBreakControlPrivate)
{
    QFont font = QApplication::font("QMenuBar");
    // Scales the menu bar font down, for example from 10 to 8 points; sizeHint uses the metrics of
    // this font.
    font.setPointSizeF(font.pointSizeF() * 0.8);
    setFont(font);
}

RibbonColumnBreakControl::~RibbonColumnBreakControl()
{
}

Qt::Alignment RibbonColumnBreakControl::alignmentText() const
{
    return zvl_d_RibbonColumnBreakControl->m_textAlignment;
}

void RibbonColumnBreakControl::setAlignmentText(Qt::Alignment alignment)
{
    if (zvl_d_RibbonColumnBreakControl->m_textAlignment == alignment)
        return;
    // Accepts exactly one of the three vertical alignments. Others, including combinations such as
    // AlignTop with AlignLeft, leave the former value in place.
    if (alignment == Qt::AlignTop || alignment == Qt::AlignBottom || alignment == Qt::AlignVCenter)
        zvl_d_RibbonColumnBreakControl->m_textAlignment = alignment;
    update();
}

// Skips the label caching of RibbonWidgetControl, because the separator's style option takes its
// text straight from the action.
void RibbonColumnBreakControl::sizeChanged(GroupSize size)
{
    RibbonControl::sizeChanged(size);
}

QSize RibbonColumnBreakControl::sizeHint() const
{
    RibbonGroup *group = parentGroup();
    RibbonBar *bar = group ? group->ribbonBar() : nullptr;
    if (!bar)
        return QWidget::sizeHint();
    QStyleOptionGroupBox option;
    zvl_d_RibbonColumnBreakControl->initStyleOption(this, &option);
    int width = style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, group);
    // Text adds one line height, not its length: a separator of 6 with a font height of 12 is 18
    // wide however long the text is.
    if (!option.text.isEmpty())
        width += option.fontMetrics.height();
    return QSize(width, bar->rowItemHeight() * bar->rowItemCount());
}

void RibbonColumnBreakControl::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStyleOptionGroupBox option;
    zvl_d_RibbonColumnBreakControl->initStyleOption(this, &option);
    QPainter painter(this);
    // The group box option carries text and alignment along, so a style that recognises this type
    // can read them while drawing the separator.
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, parentGroup());
}
