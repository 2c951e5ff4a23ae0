// SPDX-License-Identifier: MIT
#include "ribboncontrols.h"
#include "ribboncontrols_p.h"
#include "ribbonpagehost_p.h"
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
// This is 16 - 1 = 15, so a test for at most this value catches sizes 1, 2, 4 and 8 and lets 16
// and 32 pass.
static constexpr int lastSizeBelowSimplified = int(RibbonControlSizeDefinition::GroupSimplified) - 1;

// Makes a changed definition visible by having the control take its current size again. It runs
// whichever size the definition belongs to. Nothing happens without a control.
void RibbonControlSizeDefinitionPrivate::reapply() const
{
    if (m_control)
        m_control->sizeChanged(m_control->currentSize());
}

// The definition has no QObject parent; the control that creates it deletes it. The starting
// values are written straight to the fields, not through the setters, so the control is not asked
// to restyle itself while it is still being built. Medium and both simplified sizes change just
// the label here and keep the default image size.
RibbonControlSizeDefinition::RibbonControlSizeDefinition(RibbonControl *parent, GroupSize size)
    : QObject()
    , zvl_d_RibbonControlSizeDefinition(new RibbonControlSizeDefinitionPrivate)
{
    Q_D(RibbonControlSizeDefinition);
    d->m_control = parent;
    switch (size) {
    case GroupLarge:
        d->m_imageSize = ImageLarge;
        d->m_labelVisible = true;
        break;
    case GroupMedium:
    case GroupSimplified:
    case GroupSimplifiedOverflow: d->m_labelVisible = true; break;
    case GroupPopup:
        d->m_imageSize = ImageLarge;
        d->m_labelVisible = true;
        d->m_popup = true;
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
    Q_D(const RibbonControlSizeDefinition);
    return d->m_imageSize;
}

void RibbonControlSizeDefinition::setImageSize(ControlImageSize size)
{
    Q_D(RibbonControlSizeDefinition);
    // An unchanged value returns before reapply, so setting it again does not restyle the control.
    // The label and word wrap setters follow the same rule.
    if (d->m_imageSize == size)
        return;
    d->m_imageSize = size;
    d->reapply();
}

bool RibbonControlSizeDefinition::isLabelVisible() const
{
    Q_D(const RibbonControlSizeDefinition);
    return d->m_labelVisible;
}

void RibbonControlSizeDefinition::setLabelVisible(bool visible)
{
    Q_D(RibbonControlSizeDefinition);
    if (d->m_labelVisible == visible)
        return;
    d->m_labelVisible = visible;
    d->reapply();
}

bool RibbonControlSizeDefinition::wordWrap() const
{
    Q_D(const RibbonControlSizeDefinition);
    return d->m_wordWrap;
}

void RibbonControlSizeDefinition::setWordWrap(bool on)
{
    Q_D(RibbonControlSizeDefinition);
    if (d->m_wordWrap == on)
        return;
    d->m_wordWrap = on;
    d->reapply();
}

bool RibbonControlSizeDefinition::isPopup() const
{
    Q_D(const RibbonControlSizeDefinition);
    return d->m_popup;
}

// Unlike the image, label and wrap setters, this one and those below store their value without
// reapply. The control is not told, and the value counts when it is next read.
void RibbonControlSizeDefinition::setPopup(bool popup)
{
    Q_D(RibbonControlSizeDefinition);
    d->m_popup = popup;
}

bool RibbonControlSizeDefinition::showSeparator() const
{
    Q_D(const RibbonControlSizeDefinition);
    return d->m_showSeparator;
}

void RibbonControlSizeDefinition::setShowSeparator(bool showSeparator)
{
    Q_D(RibbonControlSizeDefinition);
    d->m_showSeparator = showSeparator;
}

bool RibbonControlSizeDefinition::isVisible() const
{
    Q_D(const RibbonControlSizeDefinition);
    return d->m_visible;
}

void RibbonControlSizeDefinition::setVisible(bool visible)
{
    Q_D(RibbonControlSizeDefinition);
    d->m_visible = visible;
}

bool RibbonControlSizeDefinition::isEnabled() const
{
    Q_D(const RibbonControlSizeDefinition);
    return d->m_enabled;
}

void RibbonControlSizeDefinition::setEnabled(bool enabled)
{
    Q_D(RibbonControlSizeDefinition);
    d->m_enabled = enabled;
}

bool RibbonControlSizeDefinition::isStretchable() const
{
    Q_D(const RibbonControlSizeDefinition);
    return d->m_stretchable;
}

void RibbonControlSizeDefinition::setStretchable(bool stretchable)
{
    Q_D(RibbonControlSizeDefinition);
    d->m_stretchable = stretchable;
}

int RibbonControlSizeDefinition::visualIndex() const
{
    Q_D(const RibbonControlSizeDefinition);
    return d->m_visualIndex;
}

void RibbonControlSizeDefinition::setVisualIndex(int index)
{
    Q_D(RibbonControlSizeDefinition);
    d->m_visualIndex = index;
}

int RibbonControlSizeDefinition::minimumItemCount() const
{
    Q_D(const RibbonControlSizeDefinition);
    return d->m_minimumItemCount;
}

void RibbonControlSizeDefinition::setMinimumItemCount(int count)
{
    Q_D(RibbonControlSizeDefinition);
    d->m_minimumItemCount = count;
}

int RibbonControlSizeDefinition::maximumItemCount() const
{
    Q_D(const RibbonControlSizeDefinition);
    return d->m_maximumItemCount;
}

void RibbonControlSizeDefinition::setMaximumItemCount(int count)
{
    Q_D(RibbonControlSizeDefinition);
    d->m_maximumItemCount = count;
}

/* RibbonControl */

const GroupSize RibbonControlPrivate::allSizes[6]
    = { RibbonControlSizeDefinition::GroupLarge,      RibbonControlSizeDefinition::GroupMedium,
        RibbonControlSizeDefinition::GroupSmall,      RibbonControlSizeDefinition::GroupPopup,
        RibbonControlSizeDefinition::GroupSimplified, RibbonControlSizeDefinition::GroupSimplifiedOverflow };

// Turns a size flag into its position in allSizes, which is also its position in
// m_sizeDefinitions. GroupSmall, value 4, gives 2 and GroupSimplifiedOverflow, value 32, gives 5.
// A combination of flags or an unknown value gives -1.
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
    Q_D(RibbonControl);
    // A control joins its group through RibbonGroup::addControl, not here.
    Q_UNUSED(parent);
    // The definitions are appended in the order of allSizes, which sizeDefinition relies on when
    // it looks one up by index.
    for (GroupSize size : RibbonControlPrivate::allSizes)
        d->m_sizeDefinitions.append(new RibbonControlSizeDefinition(this, size));
}

RibbonControl::~RibbonControl()
{
    Q_D(RibbonControl);
    // The group is told while the control's private data still exists, so that it does not go on
    // using a control that is being destroyed.
    if (d->m_parentGroup)
        RibbonGroupPrivate::get(d->m_parentGroup)->forgetControl(this);
    qDeleteAll(d->m_sizeDefinitions);
}

RibbonGroup *RibbonControl::parentGroup() const
{
    Q_D(const RibbonControl);
    return d->m_parentGroup;
}

QAction *RibbonControl::defaultAction() const
{
    Q_D(const RibbonControl);
    return d->m_defaultAction;
}

void RibbonControl::setDefaultAction(QAction *action)
{
    Q_D(RibbonControl);
    if (d->m_defaultAction == action)
        return;
    // Stored before actionChanged, because overrides read the new action through defaultAction().
    // A null action goes the same way, so they must allow for it.
    d->m_defaultAction = action;
    actionChanged();
}

// A size that is not in allSizes falls back to index 0, the GroupLarge definition, so callers can
// use the result without a null check.
RibbonControlSizeDefinition *RibbonControl::sizeDefinition(GroupSize size) const
{
    Q_D(const RibbonControl);
    const int index = RibbonControlPrivate::sizeIndex(size);
    return d->m_sizeDefinitions.at(index < 0 ? 0 : index);
}

// Although const, this can write the stored size and call the virtual sizeChanged. A stored
// GroupMedium under a simplified host becomes GroupSimplified, while GroupSimplifiedOverflow stays
// as it is. Back in normal mode either simplified size becomes GroupLarge; the earlier GroupMedium
// is not remembered. A control without a host is treated as being in normal mode.
GroupSize RibbonControl::currentSize() const
{
    // Follows the ribbon's mode when asked, storing the size it settles on.
    RibbonControlPrivate *d = const_cast<RibbonControlPrivate *>(d_func());
    const GroupSize stored = d->m_currentSize;
    GroupSize size = stored;
    const RibbonPageHost *host = RibbonGroupPrivate::host(d->m_parentGroup);
    if (host && host->simplifiedMode()) {
        if (size <= lastSizeBelowSimplified)
            size = RibbonControlSizeDefinition::GroupSimplified;
    } else if (size > lastNormalSize) {
        size = RibbonControlSizeDefinition::GroupLarge;
    }
    // Stored before sizeChanged is called, so that a nested currentSize() finds nothing left to
    // correct and the calls do not recurse.
    d->m_currentSize = size;
    if (size != stored) {
        // The mode changed under the control: it takes the new size's look.
        const_cast<RibbonControl *>(this)->sizeChanged(size);
        // Read again rather than returning the local value, because an override of sizeChanged may
        // have settled on another size.
        return d->m_currentSize;
    }
    return size;
}

// The hint is raised to both minimums first and cut to the maximum last, so the maximum wins. A
// hint 30 wide with a minimum hint of 40 and a maximum of 35 gives 35. A null widget gives an
// invalid size.
QSize RibbonControl::getBoundedSizeHint(const QWidget *widget)
{
    if (!widget)
        return QSize();
    QSize size = widget->sizeHint().expandedTo(widget->minimumSizeHint()).expandedTo(widget->minimumSize());
    return size.boundedTo(widget->maximumSize());
}

// Moves a control one step between the two simplified sizes and reports whether its size really
// changed. With expand false, GroupSimplified becomes GroupSimplifiedOverflow and the result is
// true; a second such call finds nothing to do and returns false. Normal sizes are left alone.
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

// Overrides must reach this version, directly or through their base, or currentSize() keeps
// reporting the old size.
void RibbonControl::sizeChanged(GroupSize size)
{
    Q_D(RibbonControl);
    d->m_currentSize = size;
}

// An empty hook that setDefaultAction calls after storing the action. RibbonWidgetControl does not
// override it, so its subclasses end up here when they call their base.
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
    // Fills in the rectangle, palette and font metrics even when the action is ignored. Icon and
    // text then stay empty, which makes decorationWidth zero and leaves the content the full
    // width.
    option->initFrom(m_control);
    QAction *action = m_control->defaultAction();
    if (!action || m_ignoreActionSettings)
        return;
    option->icon = action->icon();
    option->text = m_labelVisible ? action->text() : QString();
    // The icon is fitted into the control's present rectangle, so its width can change when the
    // control is resized.
    option->iconSize = option->icon.actualSize(option->rect.size(), QIcon::Normal, QIcon::Off);
}

// Gives the space before the content widget, with the left margin as the gap after each part. A 16
// wide icon, a 30 wide text and a margin of 4 take 16 + 4 + 30 + 4 = 54. sizeHint, paintEvent and
// resizeEvent must agree on these widths, or the content would cover the text or leave a hole.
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
    Q_D(RibbonWidgetControl);
    d->m_ignoreActionSettings = ignoreActionSettings;
    setMargin(4);
    if (!ignoreActionSettings) {
        // If one of these calls changes a value, it runs sizeChanged at once. During this
        // constructor that reaches RibbonWidgetControl's version, not a subclass's.
        sizeDefinition(RibbonControlSizeDefinition::GroupLarge)->setLabelVisible(true);
        sizeDefinition(RibbonControlSizeDefinition::GroupMedium)->setLabelVisible(true);
        sizeDefinition(RibbonControlSizeDefinition::GroupSmall)->setLabelVisible(false);
        sizeDefinition(RibbonControlSizeDefinition::GroupPopup)->setLabelVisible(true);
        // Has Qt repaint the control when the mouse enters or leaves it.
        setAttribute(Qt::WA_Hover);
    }
}

RibbonWidgetControl::~RibbonWidgetControl()
{
    Q_D(RibbonWidgetControl);
    // The content widget dies with its parent; it must not be taken for an
    // outside deletion on the way.
    d->m_contentWidget = nullptr;
    d->m_laidOutContent = QSize();
}

QWidget *RibbonWidgetControl::contentWidget() const
{
    Q_D(const RibbonWidgetControl);
    return d->m_contentWidget;
}

// The control takes ownership: the previous content widget is deleted and the new one becomes a
// child. Null empties the control. Passing the current widget again does nothing, which also keeps
// it from being deleted.
void RibbonWidgetControl::setContentWidget(QWidget *widget)
{
    Q_D(RibbonWidgetControl);
    if (d->m_contentWidget == widget)
        return;
    // Forget the old widget before it goes, so its removal is not mistaken for
    // the host deleting the control's widget.
    QWidget *old = d->m_contentWidget;
    d->m_contentWidget = widget;
    // An invalid size means that the new content has not been laid out yet, so its first layout
    // request is passed on to the group.
    d->m_laidOutContent = QSize();
    d->m_contentLost = false;
    delete old;
    if (!widget)
        return;
    // A default font carries no settings of its own, so the widget takes over the font of its new
    // parent.
    widget->setFont(QFont());
    widget->setParent(this);
    // Needed because Qt hides a widget when its parent changes.
    widget->show();
    widget->setAttribute(Qt::WA_MacSmallSize);
}

int RibbonWidgetControl::margin() const
{
    Q_D(const RibbonWidgetControl);
    return d->m_marginLeft;
}

// Sets the sides alone; the top and bottom margins go back to 0.
void RibbonWidgetControl::setMargin(int margin)
{
    setMargins(margin, 0, margin, 0);
}

// Stores the values without a new layout; they take effect at the next size hint, paint or resize.
// The left margin also serves as the gap after the icon and after the text.
void RibbonWidgetControl::setMargins(int left, int top, int right, int bottom)
{
    Q_D(RibbonWidgetControl);
    d->m_marginLeft = left;
    d->m_marginTop = top;
    d->m_marginRight = right;
    d->m_marginBottom = bottom;
}

void RibbonWidgetControl::sizeChanged(GroupSize size)
{
    Q_D(RibbonWidgetControl);
    RibbonControl::sizeChanged(size);
    // Kept for initStyleOption, which leaves the text out when the label is hidden.
    d->m_labelVisible = sizeDefinition(size)->isLabelVisible();
}

QSize RibbonWidgetControl::sizeHint() const
{
    Q_D(const RibbonWidgetControl);
    if (!d->m_contentWidget)
        return QWidget::sizeHint();
    QStyleOptionButton option;
    d->initStyleOption(&option);
    const QSize content = getBoundedSizeHint(d->m_contentWidget);
    return QSize(content.width() + d->decorationWidth(option), content.height());
}

bool RibbonWidgetControl::event(QEvent *event)
{
    Q_D(RibbonWidgetControl);
    // The hosted widget asks for another size (a label given a longer text):
    // the group makes room for it.
    if (event->type() == QEvent::LayoutRequest) {
        QWidget *content = d->m_contentWidget;
        // Compares the content's wanted size with the one recorded at the last resize. If they
        // match, the request is dropped, so a layout that causes further requests does not
        // schedule itself again and again. Missing content or an invalid record counts as a
        // change.
        const bool same = content != nullptr && d->m_laidOutContent.isValid()
            && getBoundedSizeHint(content) == d->m_laidOutContent;
        RibbonGroup *group = parentGroup();
        if (group != nullptr && !same)
            RibbonGroupPrivate::get(group)->scheduleLayoutParent();
    }
    return RibbonControl::event(event);
}

void RibbonWidgetControl::childEvent(QChildEvent *event)
{
    Q_D(RibbonWidgetControl);
    RibbonControl::childEvent(event);
    if (!d || event->type() != QEvent::ChildRemoved)
        return;
    // Other children are of no interest. A widget replaced through setContentWidget also stops
    // here, because the member already points to its successor. The removed child may be half
    // destroyed, so just its address is compared.
    if (!d->m_contentWidget || event->child() != d->m_contentWidget)
        return;
    // The host deleted or took the hosted widget. Forget it whatever made the
    // control, so no size or paint reaches it again.
    d->m_contentWidget = nullptr;
    d->m_laidOutContent = QSize();
    d->m_contentLost = true;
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

// Paints the action's icon and text to the left of the content, which draws itself.
void RibbonWidgetControl::paintEvent(QPaintEvent *event)
{
    Q_D(RibbonWidgetControl);
    Q_UNUSED(event);
    if (d->m_ignoreActionSettings || !d->m_contentWidget)
        return;
    QStyleOptionButton option;
    d->initStyleOption(&option);
    QPainter painter(this);
    int x = 0;
    if (!option.icon.isNull()) {
        const QRect iconRect(0, 0, option.iconSize.width(), height());
        // The icon is greyed when the content alone is disabled, and also when the whole control
        // is, since Qt disables children along with their parent.
        const QIcon::Mode mode = d->m_contentWidget->isEnabled() ? QIcon::Normal : QIcon::Disabled;
        option.icon.paint(&painter, iconRect, Qt::AlignLeft | Qt::AlignVCenter, mode, QIcon::Off);
        // margin() returns the left margin, so the text starts where decorationWidth assumes it
        // does.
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
    Q_D(RibbonWidgetControl);
    if (QWidget *content = d->m_contentWidget) {
        // Recorded for event(), which compares later layout requests with it.
        d->m_laidOutContent = getBoundedSizeHint(content);
        QStyleOptionButton option;
        d->initStyleOption(&option);
        const int x = d->decorationWidth(option);
        const int h = height() - d->m_marginTop - d->m_marginBottom;
        const QRect target(x, d->m_marginTop, width() - x, h);
        const QSize size(qMin(width() - x, content->maximumWidth()), h);
        // Content that has reached its maximum width is pushed to the far end. In a left-to-right
        // control 200 wide with 54 taken by icon and text, 146 remain; content limited to 100 is
        // placed at 54 + 46 = 100. In a right-to-left layout Qt mirrors the alignment.
        content->setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignRight, size, target));
    }
    QWidget::resizeEvent(event);
}

/* RibbonColumnBreakControl */

void RibbonColumnBreakControlPrivate::initStyleOption(const RibbonColumnBreakControl *control,
                                                      QStyleOptionGroupBox *option) const
{
    option->initFrom(control);
    // Describes the surrounding bar as horizontal, for which a style draws an upright separator.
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
    // The text is drawn smaller than menu text: a 10 point menu bar font gives 8 points. The
    // font's height also enters the width in sizeHint.
    font.setPointSizeF(font.pointSizeF() * 0.8);
    setFont(font);
}

RibbonColumnBreakControl::~RibbonColumnBreakControl()
{
}

Qt::Alignment RibbonColumnBreakControl::alignmentText() const
{
    Q_D(const RibbonColumnBreakControl);
    return d->m_textAlignment;
}

void RibbonColumnBreakControl::setAlignmentText(Qt::Alignment alignment)
{
    Q_D(RibbonColumnBreakControl);
    if (d->m_textAlignment == alignment)
        return;
    // Accepts exactly one of these three values. A combination such as top with left is ignored
    // and the old alignment stays.
    if (alignment == Qt::AlignTop || alignment == Qt::AlignBottom || alignment == Qt::AlignVCenter)
        d->m_textAlignment = alignment;
    update();
}

void RibbonColumnBreakControl::sizeChanged(GroupSize size)
{
    // Goes past RibbonWidgetControl, because the separator takes its text from the action and has
    // no use for the label flag.
    RibbonControl::sizeChanged(size);
}

// Spans all rows of the page, so the separator is as high as a full column. The width grows by one
// line height when there is text, not by the text's length: an extent of 6 with a line height of
// 14 gives 20.
QSize RibbonColumnBreakControl::sizeHint() const
{
    Q_D(const RibbonColumnBreakControl);
    RibbonGroup *group = parentGroup();
    RibbonPageHost *host = RibbonGroupPrivate::host(group);
    if (!host)
        return QWidget::sizeHint();
    QStyleOptionGroupBox option;
    d->initStyleOption(this, &option);
    int width = style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, group);
    if (!option.text.isEmpty())
        width += option.fontMetrics.height();
    return QSize(width, host->rowItemHeight() * host->rowItemCount());
}

void RibbonColumnBreakControl::paintEvent(QPaintEvent *event)
{
    Q_D(RibbonColumnBreakControl);
    Q_UNUSED(event);
    QStyleOptionGroupBox option;
    d->initStyleOption(this, &option);
    QPainter painter(this);
    // The option carries the text and its alignment along with the separator, so whether and how
    // the text appears is up to the style.
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, parentGroup());
}
