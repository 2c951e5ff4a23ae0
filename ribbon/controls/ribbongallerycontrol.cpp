// SPDX-License-Identifier: MIT
#include "ribbongallerycontrol.h"

#include "ribbonbar.h"
#include "ribbongallery.h"
#include "ribbongroup.h"

#include <QtGui/qevent.h>

using GroupSize = RibbonControlSizeDefinition::GroupSize;

// Sets the column range for four group sizes before hosting the gallery. Without a gallery passed
// in, it creates one as its own child.
RibbonGalleryControl::RibbonGalleryControl(RibbonGroup *parent, RibbonGallery *gallery)
    : RibbonWidgetControl(parent, true)
{
    setContentsMargins(3, 3);
    struct Columns
    {
        GroupSize size;
        int minimum;
        int maximum;
    };
    // The item counts of a size definition serve here as column counts. Equal numbers, as in the
    // large size, leave no room to step, while medium can go through 5, 4 and 3.
    static const Columns table[] = {
        { RibbonControlSizeDefinition::GroupLarge, 6, 6 },
        { RibbonControlSizeDefinition::GroupMedium, 3, 5 },
        { RibbonControlSizeDefinition::GroupSmall, 2, 2 },
        { RibbonControlSizeDefinition::GroupPopup, 6, 6 },
    };
    for (const Columns &row : table) {
        RibbonControlSizeDefinition *definition = sizeDefinition(row.size);
        definition->setMinimumItemCount(row.minimum);
        definition->setMaximumItemCount(row.maximum);
        definition->setVisible(true);
    }
    sizeDefinition(RibbonControlSizeDefinition::GroupSimplifiedOverflow)->setVisible(false);
    if (gallery == nullptr)
        gallery = new RibbonGallery(this);
    setContentWidget(gallery);
    gallery->setGeometry(QRect());
    gallery->updateLayout();
}

RibbonGalleryControl::~RibbonGalleryControl() = default;

// Null when the content widget is of another kind, so the methods below check the result before
// using it.
RibbonGallery *RibbonGalleryControl::widget() const { return qobject_cast<RibbonGallery *>(contentWidget()); }

// Changes the vertical margins and resets left and right to margin().
void RibbonGalleryControl::setContentsMargins(int top, int bottom) { setMargins(margin(), top, margin(), bottom); }

QSize RibbonGalleryControl::sizeHint() const
{
    QSize hint = RibbonWidgetControl::sizeHint();
    RibbonGroup *group = parentGroup();
    if (widget() == nullptr || group == nullptr)
        return hint;
    // Takes the full height of the bar's item rows, whatever the gallery asks for: three rows of
    // 22 pixels give 66.
    if (RibbonBar *bar = group->ribbonBar())
        hint.setHeight(bar->rowItemHeight() * bar->rowItemCount());
    // The minimum is applied last, so it wins if it exceeds the maximum.
    hint = hint.boundedTo(maximumSize()).expandedTo(minimumSize());
    return hint;
}

void RibbonGalleryControl::resizeEvent(QResizeEvent *event)
{
    RibbonWidgetControl::resizeEvent(event);
    if (RibbonGallery *gallery = widget())
        gallery->updateLayout();
}

void RibbonGalleryControl::sizeChanged(GroupSize size)
{
    RibbonControlSizeDefinition *overflow = sizeDefinition(RibbonControlSizeDefinition::GroupSimplifiedOverflow);
    if (size == RibbonControlSizeDefinition::GroupSimplifiedOverflow
        && (overflow->minimumItemCount() != -1 || sizeDefinition(size)->isVisible())) {
        size = RibbonControlSizeDefinition::GroupSimplified;
    }
    if (RibbonGallery *gallery = widget()) {
        const RibbonControlSizeDefinition *definition = sizeDefinition(size);
        // Reducing starts from the widest the new size allows, enlarging from
        // the narrowest; the group then steps from there.
        const bool reducing = currentSize() < size;
        // Going down to medium starts at 5 columns, coming up to medium starts at 3.
        gallery->setColumnCount(reducing ? definition->maximumItemCount() : definition->minimumItemCount());
    }
    // Comes last because the comparison above needs currentSize() to be still the old size.
    RibbonWidgetControl::sizeChanged(size);
}

// Moves the gallery by one column within the range of the current size and reports whether it
// changed. At medium, shrinking from 4 gives 3 and returns true; the next call asks for 2, is held
// at 3, and falls through to the base class.
bool RibbonGalleryControl::adjustCurrentSize(bool expand)
{
    RibbonGallery *gallery = widget();
    if (gallery == nullptr)
        return RibbonControl::adjustCurrentSize(expand);
    const GroupSize size = currentSize();
    const RibbonControlSizeDefinition *definition = sizeDefinition(size);
    if (size == RibbonControlSizeDefinition::GroupSimplifiedOverflow && definition->isVisible()
        && definition->minimumItemCount() != -1) {
        gallery->setColumnCount(definition->minimumItemCount());
        return true;
    }
    const int count = gallery->columnCount();
    int next = expand ? count + 1 : count - 1;
    next = qMin(next, definition->maximumItemCount());
    next = qMax(next, definition->minimumItemCount());
    gallery->setColumnCount(next);
    // Compares what the gallery reports rather than next, so a count it did not take up is not
    // reported as a change.
    if (gallery->columnCount() != count) {
        updateGeometry();
        return true;
    }
    return RibbonControl::adjustCurrentSize(expand);
}
