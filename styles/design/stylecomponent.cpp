// SPDX-License-Identifier: MIT
#include "stylecomponent.h"

#include "styleanimationengine.h"
#include "stylelayoutengine.h"
#include "styleobjecttheme.h"
#include "styleobjecttree.h"

namespace kx
{

namespace
{
// Implements a component as a list of states of which one is active, and the states themselves. A
// state keeps its look in m_appearance and its frame in m_frame, and passes itself to most of
// their setters. The component stores no look of its own: its getters and setters go to
// activeState(), which looks up m_activeIndex in m_states, and with no active state getters answer
// defaults and setters do nothing. Edits of the child list end in setActiveState(), which brings
// m_activeIndex back in line and reports the change. finalize() sets FinalizingFlag first, so that
// emptying the list activates nothing.
const StyleShapeFill &defaultFill()
{
    // A function-local static, built on the first call. The getters return references, so the
    // fallback has to outlive the call.
    static const StyleShapeFill value;
    return value;
}
const StyleShapeStroke &defaultComponentStroke()
{
    static const StyleShapeStroke value;
    return value;
}
const StyleShapeEffects &defaultEffects()
{
    static const StyleShapeEffects value;
    return value;
}
const QMarginsF &defaultWeights()
{
    // Zero on all four sides, written out, so a component without an active state has no border
    // weight on any side.
    static const QMarginsF value(0.0, 0.0, 0.0, 0.0);
    return value;
}
const QUuid &nullUuid()
{
    static const QUuid value;
    return value;
}
} // namespace

// Component state

StyleComponentState::StyleComponentState(StyleObjectTree *tree)
    : StyleObjectContainer(tree, StyleObjectID::ComponentStateType)
{ }

// The layout belongs to the state and goes with it. The listener entry is taken out of the theme
// here so that the theme keeps no pointer to a destroyed state; a state without a tree has no
// theme to leave.
StyleComponentState::~StyleComponentState()
{
    delete m_layout;
    if (tree() != nullptr)
        tree()->getTheme()->removeListener(this);
}

// Each state answers the same null id, so this cannot tell states apart.
const QUuid &StyleComponentState::stateId() const
{
    return nullUuid();
}

// Nothing is stored in the state: it asks its parent component which state is active, and answers
// false when the parent is not a component.
bool StyleComponentState::isActive() const
{
    const StyleComponent *component = castDerivedTo<StyleComponent>(parentObject());
    return component != nullptr && component->activeState() == this;
}

// Builds the layout on first use, which is why a const method writes the mutable member. Without a
// tree or an engine the answer stays null, and a later call tries again. A finalized state builds
// no new layout, but one that still exists is returned.
StyleObjectLayout *StyleComponentState::layout() const
{
    if (m_layout == nullptr && tree() != nullptr && !isFinalized()) {
        // The engine takes a mutable state, hence the const_cast: calling layout() on a const
        // state hands out write access to it.
        if (IStyleLayoutEngine *engine = tree()->layoutEngine())
            m_layout = engine->createLayout(const_cast<StyleComponentState *>(this));
    }
    return m_layout;
}

void StyleComponentState::deleteLayout()
{
    delete m_layout;
    // Null lets layout() build a fresh one later and keeps the destructor from deleting the same
    // object twice.
    m_layout = nullptr;
}

IStyleShapeAppearance::Composition StyleComponentState::composition() const
{
    return m_appearance.composition;
}
void StyleComponentState::setComposition(Composition composition)
{
    m_appearance.setComposition(this, composition);
}
double StyleComponentState::opacity() const
{
    return m_appearance.opacity;
}
void StyleComponentState::setOpacity(double opacity)
{
    m_appearance.setOpacity(this, opacity);
}
const StyleShapeFill &StyleComponentState::getFill() const
{
    return m_appearance.fill;
}
void StyleComponentState::setFill(const StyleShapeFill &fill)
{
    m_appearance.setFill(this, fill);
}
const StyleShapeStroke &StyleComponentState::getStroke() const
{
    return m_appearance.stroke;
}
void StyleComponentState::setStroke(const StyleShapeStroke &stroke)
{
    m_appearance.setStroke(this, stroke);
}
const StyleShapeEffects &StyleComponentState::effects() const
{
    return m_appearance.effects;
}
void StyleComponentState::setEffects(const StyleShapeEffects &effects)
{
    m_appearance.setEffects(this, effects);
}
const StyleShapeCorners &StyleComponentState::radiusCorners() const
{
    return m_appearance.radiusCorners;
}
void StyleComponentState::setRadiusCorners(const StyleShapeCorners &corners)
{
    m_appearance.setRadiusCorners(this, corners);
}
const QMarginsF &StyleComponentState::borderStrokeWeights() const
{
    return m_appearance.borderStrokeWeights;
}
void StyleComponentState::setBorderStrokeWeights(const QMarginsF &weights)
{
    m_appearance.setBorderStrokeWeights(this, weights);
}

bool StyleComponentState::hasClipping() const
{
    return m_frame.has(StyleFrameValues::ClippingOn);
}
void StyleComponentState::setClipping(bool clipping)
{
    m_frame.setFlagReported(this, StyleFrameValues::ClippingOn, clipping, FrameClippingProperty);
}
bool StyleComponentState::hasFrame() const
{
    return m_frame.has(StyleFrameValues::FrameOn);
}
void StyleComponentState::setFrame(bool frame)
{
    // The size is reset only when the setter returns true and the frame goes off. The flag is
    // stored first, so hasFrame() is already false when the size goes to -1 by -1.
    if (m_frame.setFlagReported(this, StyleFrameValues::FrameOn, frame, FrameProperty) && !frame)
        setFrameSize(QSizeF(-1.0, -1.0));
}
const QSizeF &StyleComponentState::frameSize() const
{
    return m_frame.frameSize;
}
void StyleComponentState::setFrameSize(const QSizeF &size)
{
    m_frame.setFrameSize(this, size);
}
const StyleShapePaddings &StyleComponentState::paddings() const
{
    return m_frame.paddings;
}
void StyleComponentState::setPaddings(const StyleShapePaddings &paddings)
{
    m_frame.setPaddings(this, paddings);
}
// While hasMeta() is false the answer is true whatever the stored flag holds, so the getter need
// not return what setAspectRatio() was last given.
bool StyleComponentState::aspectRatio() const
{
    return !hasMeta() || m_frame.has(StyleFrameValues::AspectRatioOn);
}
void StyleComponentState::setAspectRatio(bool keep)
{
    m_frame.setFlagReported(this, StyleFrameValues::AspectRatioOn, keep, FrameAspectRatioProperty);
}
Qt::Alignment StyleComponentState::contentAlignment() const
{
    return m_frame.contentAlignment;
}
void StyleComponentState::setContentAlignment(Qt::Alignment alignment)
{
    m_frame.setContentAlignment(this, alignment);
}
// The frame values do the work; the layout looked up for this state is handed to them, as it is in
// setClientRect() and contentSizeHint().
QRectF StyleComponentState::clientRect() const
{
    return m_frame.clientRect(StyleObjectLayout::getLayout(this, true));
}
void StyleComponentState::setClientRect(const QRectF &rect, ContentResizePolicy policy)
{
    m_frame.setClientRect(StyleObjectLayout::getLayout(this, true), rect, policy);
}

// Works from the children, the stroke and the frame and clipping flags. The content rectangle is
// returned, and boundingRect is passed on by reference for the second result.
QRectF StyleComponentState::calcContentRect(QRectF &boundingRect) const
{
    return m_frame.contentFromList(children(), getStroke(), hasFrame(), hasClipping(), boundingRect);
}

// The paddings come off first, so the layout aligns only the inner area. layout() may create the
// layout at this point; without one the inner rectangle is taken as it is.
void StyleComponentState::updateContentRect(const QRectF &rect, ContentResizePolicy policy)
{
    const QRectF inner = paddings().removePadding(rect);
    StyleObjectLayout *own = layout();
    m_frame.takeAlignedSize(this, hasFrame(), own != nullptr ? own->alignContent(inner, policy) : inner);
}

QSizeF StyleComponentState::contentSizeHint(const QSizeF &size) const
{
    return m_frame.contentSizeHint(StyleObjectLayout::getLayout(this, true), size);
}

// The layout is deleted before the base class finalizes the state, so it is gone by the time the
// children are dealt with.
void StyleComponentState::finalize()
{
    deleteLayout();
    StyleObjectContainer::finalize();
}

bool StyleComponentState::hasResourceLinked() const
{
    return m_appearance.hasResourceLinked();
}
void StyleComponentState::clearResourceLinked(const QUuid &uuid)
{
    m_appearance.clearResourceLinked(this, uuid);
}
QList<QUuid> StyleComponentState::resourceLinks() const
{
    return m_appearance.resourceLinks();
}

// The base part is copied first for any source. Appearance and frame follow only from another
// state, since the cast below needs that exact type.
void StyleComponentState::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleObjectContainer::assign(source, properties);
    if (source == nullptr || source == this || source->type() != type())
        return;
    const StyleComponentState *other = static_cast<const StyleComponentState *>(source);
    m_appearance.assign(this, other->m_appearance, properties);
    m_frame.assign(other->m_frame, properties);
    // The frame values are copied without being given this state, unlike the appearance, so the
    // parent layout is marked dirty here.
    if (properties & FrameProperty)
        parentLayoutDirty(true);
}

// The base comparison must come first: the static_cast below relies on it having turned down an
// object of another type.
bool StyleComponentState::isEqual(const StyleObject *other) const
{
    if (!StyleObjectContainer::isEqual(other))
        return false;
    const StyleComponentState *state = static_cast<const StyleComponentState *>(other);
    return m_appearance.isEqual(state->m_appearance, true) && m_frame == state->m_frame;
}

// Component

StyleComponent::StyleComponent(StyleObjectTree *tree)
    : StyleShape(tree, StyleObjectID::ComponentType)
{ }

// The list holds plain pointers, so destroying a component frees no state. finalize() is the step
// that passes them to the tree for deletion.
StyleComponent::~StyleComponent() = default;

const QUuid &StyleComponent::classId() const
{
    return nullUuid();
}

// The range check also covers the markers in m_activeIndex: both -1 and -2 come out as null, so
// activeState() needs no check of its own.
StyleComponentState *StyleComponent::getState(int index) const
{
    return index >= 0 && index < m_states.size() ? m_states.at(index) : nullptr;
}

QString StyleComponent::getStateName(int index) const
{
    const StyleComponentState *state = getState(index);
    return state != nullptr ? state->name() : QString();
}

// Answers -1 for a state that is not in this component's list.
int StyleComponent::getStateIndex(const StyleComponentState *state) const
{
    return int(m_states.indexOf(state));
}

// Being the default is a matter of position: the first state in the list has that role, so
// inserting at 0 or deleting the first state passes it on.
bool StyleComponent::isStateDefault(const StyleComponentState *state) const
{
    return !m_states.isEmpty() && m_states.first() == state;
}

// The first state passes the test at once, so the loop ends on its first turn; only an empty list
// reaches the null below.
StyleComponentState *StyleComponent::defaultState() const
{
    for (StyleComponentState *state : m_states) {
        if (isStateDefault(state))
            return state;
    }
    return nullptr;
}

// Names are compared exactly, including case. When two states share a name, the one with the lower
// index is found.
int StyleComponent::findState(const QString &name) const
{
    const int count = getStateCount();
    for (int i = 0; i < count; ++i) {
        if (getStateName(i) == name)
            return i;
    }
    return -1;
}

StyleComponentState *StyleComponent::activeState() const
{
    return getState(m_activeIndex);
}

// Goes through the state pointer instead of returning m_activeIndex, so a marker such as -2 or an
// index past the end is answered as -1.
int StyleComponent::activeStateIndex() const
{
    return getStateIndex(activeState());
}

// Makes the given state active, with null standing for the default one. A state that is not listed
// gives index -1, which leaves the component with no active state. No layout or animation is
// involved here; setActiveStateIndex() handles those before it calls this.
void StyleComponent::setActiveState(StyleComponentState *state)
{
    // While finalize() empties the list, each removal would otherwise activate and report the next
    // state, which is about to go as well.
    if (m_flags & FinalizingFlag)
        return;
    if (state == nullptr)
        state = defaultState();
    const int index = state != nullptr ? getStateIndex(state) : -1;
    // Compares with the raw member, not with activeStateIndex(). A look-up never gives less than
    // -1, so a stored -2 always differs and the change is reported even if the new index equals
    // the old one.
    if (index == m_activeIndex)
        return;
    changing(ActiveStateProperty);
    m_activeIndex = index;
    changed(ActiveStateProperty, true);
}

// Switches by index, with the parent layout and the animation engine taking part. Asking for the
// index that is already active ends at once, so no animation starts.
void StyleComponent::setActiveStateIndex(int index)
{
    if (activeStateIndex() == index)
        return;
    // The index comes from name look-ups that answer -1 for no such state.
    StyleComponentState *state = getState(index);
    if (state == nullptr)
        return;
    // Outside an update the parent layout gets the request and this method returns without
    // touching m_activeIndex. During an update, or without such a layout, the switch is made
    // directly below.
    if (!isUpdating() && tree() != nullptr) {
        if (StyleObjectLayout *layout = tree()->parentLayout(this)) {
            layout->activeStateChanged(this, index);
            return;
        }
    }
    // Started before the switch, while activeState() still answers the old state.
    if (isAnimationEnabled() && !isFinalized() && tree() != nullptr)
        tree()->animationEngine()->startAnimation(this);
    setActiveState(state);
}

// The tree makes the object, with this component's id as parent and the index passed on unchanged;
// m_states is not touched here. The result is null without a tree, or if what was made is not a
// component state.
StyleComponentState *StyleComponent::createState(const QUuid &uuid, const QUuid &classUuid, int index)
{
    if (tree() == nullptr)
        return nullptr;
    StyleObject *made
        = tree()->createObject(uuid, classUuid, StyleObjectID::ComponentStateType, StyleObjectID(this), index);
    return castDerivedTo<StyleComponentState>(made);
}

// Leaves the deletion to the tree and does not edit m_states itself. An index outside the list, or
// a component without a tree, changes nothing.
void StyleComponent::deleteState(int index)
{
    if (StyleComponentState *state = getState(index)) {
        if (tree() != nullptr)
            tree()->deleteObject(state);
    }
}

// Stores one bit and reports it, but only if the bit really changes. With m_flags at 0x01,
// switching AnimationFlag on gives 0x01 | 0x02 = 0x03, and switching it off again gives back 0x01.
void StyleComponent::setFlagReported(Flag flag, bool on, StyleObjectProperty property)
{
    if (((m_flags & flag) != 0) == on)
        return;
    changing(property);
    m_flags = on ? quint8(m_flags | flag) : quint8(m_flags & ~flag);
    changed(property, true);
}

void StyleComponent::setPublished(bool published)
{
    setFlagReported(PublishedFlag, published, PublishedProperty);
}

void StyleComponent::setAnimationEnabled(bool enabled)
{
    setFlagReported(AnimationFlag, enabled, AnimationProperty);
}

// Can create the active state's layout as a side effect; use hasLayout() to ask without creating
// one.
StyleObjectLayout *StyleComponent::layout() const
{
    const StyleComponentState *state = activeState();
    return state != nullptr ? state->layout() : nullptr;
}

bool StyleComponent::hasLayout() const
{
    const StyleComponentState *state = activeState();
    return state != nullptr && state->hasLayout();
}

// The states are the component's children.

int StyleComponent::childCount() const
{
    return getStateCount();
}

StyleObject *StyleComponent::getChild(int index) const
{
    return getState(index);
}

// A child that is not a component state is answered with -1.
int StyleComponent::childIndex(const StyleObject *child) const
{
    return int(m_states.indexOf(castDerivedTo<StyleComponentState>(child)));
}

// Appends a state and returns its index, or -1 for any other kind of object. The first state added
// to an empty component becomes active, because null then selects the default.
int StyleComponent::addChild(StyleObject *child)
{
    auto *state = castDerivedTo<StyleComponentState>(child);
    if (state == nullptr)
        return -1;
    // Kept as a pointer, since an index may mean another state once the list has changed.
    StyleComponentState *active = activeState();
    m_states.append(state);
    setActiveState(active);
    return int(m_states.size()) - 1;
}

// Takes an index from 0 up to the size, where the size means appending. With states A and B and B
// active at 1, putting C at 1 moves B to 2; setActiveState(B) then corrects m_activeIndex from 1
// to 2 and reports it.
int StyleComponent::insertChild(int index, StyleObject *child)
{
    auto *state = castDerivedTo<StyleComponentState>(child);
    if (state == nullptr || index < 0 || index > m_states.size())
        return -1;
    // Null selects the default, which after an insertion at 0 is the new state.
    StyleComponentState *active = index == 0 ? nullptr : activeState();
    // A state put first becomes active at the index the old one had: the
    // switch is reported all the same.
    if (index == 0 && m_activeIndex >= 0)
        m_activeIndex = -2;
    m_states.insert(index, state);
    setActiveState(active);
    return index;
}

// Removes the state from the list without deleting the object. With A, B and C and C active at 2,
// removing A leaves C active at 1. Removing the last state leaves -1, no active state.
bool StyleComponent::deleteChild(StyleObject *child)
{
    auto *state = castDerivedTo<StyleComponentState>(child);
    if (state == nullptr || !m_states.contains(state))
        return false;
    StyleComponentState *active = activeState();
    if (active == state) {
        active = nullptr;
        // The first remaining state takes over, at the same index perhaps:
        // the switch is reported all the same.
        m_activeIndex = -2;
    }
    m_states.removeAll(state);
    setActiveState(active);
    return true;
}

// Changing the order of states is not supported: the list stays as it is and the answer is -1.
int StyleComponent::moveChild(int, int)
{
    return -1;
}

// Appearance and frame: the active state's.

IStyleShapeAppearance::Composition StyleComponent::composition() const
{
    const StyleComponentState *s = activeState();
    return s != nullptr ? s->composition() : CompositionDefault;
}
// Writes into the active state only; the other states keep their own value. The same holds for the
// setters that follow.
void StyleComponent::setComposition(Composition composition)
{
    if (StyleComponentState *s = activeState())
        s->setComposition(composition);
}
double StyleComponent::opacity() const
{
    const StyleComponentState *s = activeState();
    return s != nullptr ? s->opacity() : 1.0;
}
void StyleComponent::setOpacity(double opacity)
{
    if (StyleComponentState *s = activeState())
        s->setOpacity(opacity);
}
const StyleShapeFill &StyleComponent::getFill() const
{
    const StyleComponentState *s = activeState();
    return s != nullptr ? s->getFill() : defaultFill();
}
void StyleComponent::setFill(const StyleShapeFill &fill)
{
    if (StyleComponentState *s = activeState())
        s->setFill(fill);
}
const StyleShapeStroke &StyleComponent::getStroke() const
{
    const StyleComponentState *s = activeState();
    return s != nullptr ? s->getStroke() : defaultComponentStroke();
}
void StyleComponent::setStroke(const StyleShapeStroke &stroke)
{
    if (StyleComponentState *s = activeState())
        s->setStroke(stroke);
}
const StyleShapeEffects &StyleComponent::effects() const
{
    const StyleComponentState *s = activeState();
    return s != nullptr ? s->effects() : defaultEffects();
}
void StyleComponent::setEffects(const StyleShapeEffects &effects)
{
    if (StyleComponentState *s = activeState())
        s->setEffects(effects);
}
const StyleShapeCorners &StyleComponent::radiusCorners() const
{
    const StyleComponentState *s = activeState();
    return s != nullptr ? s->radiusCorners() : emptyCorners();
}
void StyleComponent::setRadiusCorners(const StyleShapeCorners &corners)
{
    if (StyleComponentState *s = activeState())
        s->setRadiusCorners(corners);
}
const QMarginsF &StyleComponent::borderStrokeWeights() const
{
    const StyleComponentState *s = activeState();
    return s != nullptr ? s->borderStrokeWeights() : defaultWeights();
}
void StyleComponent::setBorderStrokeWeights(const QMarginsF &weights)
{
    if (StyleComponentState *s = activeState())
        s->setBorderStrokeWeights(weights);
}
bool StyleComponent::hasClipping() const
{
    const StyleComponentState *s = activeState();
    return s != nullptr && s->hasClipping();
}
void StyleComponent::setClipping(bool clipping)
{
    if (StyleComponentState *s = activeState())
        s->setClipping(clipping);
}
bool StyleComponent::hasFrame() const
{
    const StyleComponentState *s = activeState();
    return s != nullptr && s->hasFrame();
}
// Outside an update an available layout is told of the change and the state is not written here;
// otherwise the flag goes straight to the state. The early return keeps an unchanged value from
// reaching the layout.
void StyleComponent::setFrame(bool frame)
{
    StyleComponentState *s = activeState();
    if (s == nullptr || s->hasFrame() == frame)
        return;
    if (!isUpdating()) {
        if (StyleObjectLayout *l = StyleObjectLayout::getLayout(this, true)) {
            l->frameChanged(frame);
            return;
        }
    }
    s->setFrame(frame);
}
const QSizeF &StyleComponent::frameSize() const
{
    const StyleComponentState *s = activeState();
    return s != nullptr ? s->frameSize() : emptySize();
}
void StyleComponent::setFrameSize(const QSizeF &size)
{
    if (StyleComponentState *s = activeState())
        s->setFrameSize(size);
}
const StyleShapePaddings &StyleComponent::paddings() const
{
    const StyleComponentState *s = activeState();
    return s != nullptr ? s->paddings() : emptyPaddings();
}
// Keeps the inner content size when the paddings change, by resizing the component around it. An
// inner width of 80 with new left and right paddings of 20 each gives a content width of 120.
void StyleComponent::setPaddings(const StyleShapePaddings &paddings)
{
    StyleComponentState *s = activeState();
    if (s == nullptr || s->paddings() == paddings)
        return;
    const bool updating = isUpdating();
    // Must be worked out before the new paddings are stored, as it needs the old ones. During an
    // update it is only a placeholder, because the resize below is skipped then.
    const QRectF inner = updating ? QRectF(0.0, 0.0, 0.0, 0.0) : s->paddings().removePadding(contentRect());
    changing(FramePaddingsProperty);
    s->setPaddings(paddings);
    changed(FramePaddingsProperty, true);
    if (!updating)
        setContentRect(QRectF(inner.x(), inner.y(), inner.width() + paddings.left + paddings.right,
                              inner.height() + paddings.top + paddings.bottom),
                       NoResizePolicy);
}
bool StyleComponent::aspectRatio() const
{
    const StyleComponentState *s = activeState();
    return s != nullptr && s->aspectRatio();
}
void StyleComponent::setAspectRatio(bool keep)
{
    if (StyleComponentState *s = activeState())
        s->setAspectRatio(keep);
}
Qt::Alignment StyleComponent::contentAlignment() const
{
    const StyleComponentState *s = activeState();
    return s != nullptr ? s->contentAlignment() : Qt::Alignment();
}
// Follows the same path as setFrame(): the layout is told outside an update, and the state is
// written directly otherwise.
void StyleComponent::setContentAlignment(Qt::Alignment alignment)
{
    StyleComponentState *s = activeState();
    if (s == nullptr || contentAlignment() == alignment)
        return;
    if (!isUpdating()) {
        if (StyleObjectLayout *l = StyleObjectLayout::getLayout(this, true)) {
            l->frameContentAlignmentChanged(alignment);
            return;
        }
    }
    s->setContentAlignment(alignment);
}
QRectF StyleComponent::clientRect() const
{
    const StyleComponentState *s = activeState();
    return s != nullptr ? s->clientRect() : emptyRect();
}
void StyleComponent::setClientRect(const QRectF &rect, ContentResizePolicy policy)
{
    if (StyleComponentState *s = activeState())
        s->setClientRect(rect, policy);
}

// The component measures nothing itself: both rectangles are those of the active state, and both
// are empty when there is none.
QRectF StyleComponent::calcContentRect(QRectF &boundingRect) const
{
    const StyleComponentState *s = activeState();
    if (s == nullptr) {
        boundingRect = emptyRect();
        return emptyRect();
    }
    boundingRect = s->boundingRect();
    return s->contentRect();
}

// The component takes the rectangle first, then the active state gets the same one between its own
// changing() and changed() calls. Inactive states keep their size.
void StyleComponent::updateContentRect(const QRectF &rect, ContentResizePolicy policy)
{
    StyleShape::updateContentRect(rect, policy);
    if (StyleComponentState *s = activeState()) {
        s->changing(ContentSizeProperty);
        s->updateContentRect(rect, policy);
        s->changed(ContentSizeProperty, true);
    }
}

// Without an active state the hint is -1 by -1.
QSizeF StyleComponent::contentSizeHint(const QSizeF &size) const
{
    const StyleComponentState *s = activeState();
    return s != nullptr ? s->contentSizeHint(size) : QSizeF(-1.0, -1.0);
}

// The order matters: the animation stops while the states still exist, the flag then blocks
// activation, the states go one by one, and the base class is finalized last.
void StyleComponent::finalize()
{
    if (tree() != nullptr)
        tree()->animationEngine()->stopAnimation(this);
    m_flags |= FinalizingFlag;
    while (!m_states.isEmpty()) {
        // After deleteState() this pointer is only compared, never followed, since the state may
        // be gone by then. If it is still first in the list it is taken off by hand, otherwise the
        // loop would not end.
        StyleComponentState *first = m_states.first();
        deleteState(0);
        // A state the tree does not know is only unlisted.
        if (!m_states.isEmpty() && m_states.first() == first)
            m_states.removeFirst();
    }
    // Removing the active state can leave -2 behind, as setActiveState() returns early during
    // finalizing.
    m_activeIndex = -1;
    StyleShape::finalize();
}

// Copies the members directly, without a report from this method, and does not copy the states.
// Until the list reaches the copied index, activeState() is null.
void StyleComponent::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShape::assign(source, properties);
    if (source == nullptr || source == this || source->type() != type())
        return;
    const StyleComponent *other = static_cast<const StyleComponent *>(source);
    if (properties & ActiveStateProperty)
        m_activeIndex = other->m_activeIndex;
    // Replaces one bit and keeps the rest: own flags 0x02 and source flags 0x01 give 0x03.
    // FinalizingFlag is never taken from the source.
    if (properties & PublishedProperty)
        m_flags = quint8((m_flags & ~PublishedFlag) | (other->m_flags & PublishedFlag));
    if (properties & AnimationProperty)
        m_flags = quint8((m_flags & ~AnimationFlag) | (other->m_flags & AnimationFlag));
}

// Leaves FinalizingFlag and the user property out of the comparison. The states are not compared
// here either.
bool StyleComponent::isEqual(const StyleObject *other) const
{
    if (!StyleShape::isEqual(other))
        return false;
    const StyleComponent *c = static_cast<const StyleComponent *>(other);
    return m_activeIndex == c->m_activeIndex
        && (m_flags & (PublishedFlag | AnimationFlag)) == (c->m_flags & (PublishedFlag | AnimationFlag));
}

} // namespace kx
