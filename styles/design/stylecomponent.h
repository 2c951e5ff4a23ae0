// SPDX-License-Identifier: MIT
#ifndef STYLECOMPONENT_H
#define STYLECOMPONENT_H

#include "styleappearance.h"
#include "styleobjectcontainer.h"
#include "styleshape.h"

namespace kx
{

// Declares a component and the states it can be shown in. A state is a full container with its own
// children, appearance, frame and layout, while the component is a shape whose only children are
// its states. Both offer the same appearance and frame interfaces, so callers can treat them
// alike; the component passes such calls to its active state. The list and the active index belong
// together: change the list through the child methods, which keep the index right.
class StyleComponent;
class StyleObjectLayout;

// One named variant of a component: its own appearance, frame, children and,
// on demand, layout.
class StyleComponentState : public StyleObjectContainer,
                            public IStyleShapeAppearance,
                            public IStyleRoundedShape,
                            public IStyleFrame,
                            public IStyleClient
{
public:
    explicit StyleComponentState(StyleObjectTree *tree);
    ~StyleComponentState() override;

    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    // Stores the size left after paddings and alignment. StyleComponent calls this on its active
    // state, between changing() and changed().
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcContentRect(QRectF &boundingRect) const override;
    void finalize() override;
    bool hasResourceLinked() const override;
    void clearResourceLinked(const QUuid &uuid) override;
    QList<QUuid> resourceLinks() const override;

    const QUuid &stateId() const;
    bool isActive() const;

    Composition composition() const override;
    void setComposition(Composition composition) override;
    double opacity() const override;
    void setOpacity(double opacity) override;
    const StyleShapeFill &getFill() const override;
    void setFill(const StyleShapeFill &fill) override;
    const StyleShapeStroke &getStroke() const override;
    void setStroke(const StyleShapeStroke &stroke) override;
    const StyleShapeEffects &effects() const override;
    void setEffects(const StyleShapeEffects &effects) override;
    const StyleShapeCorners &radiusCorners() const override;
    void setRadiusCorners(const StyleShapeCorners &corners) override;
    const QMarginsF &borderStrokeWeights() const override;
    void setBorderStrokeWeights(const QMarginsF &weights) override;
    bool hasClipping() const override;
    void setClipping(bool clipping) override;
    bool hasFrame() const override;
    void setFrame(bool frame) override;
    const QSizeF &frameSize() const override;
    void setFrameSize(const QSizeF &size) override;
    const StyleShapePaddings &paddings() const override;
    void setPaddings(const StyleShapePaddings &paddings) override;
    bool aspectRatio() const override;
    void setAspectRatio(bool keep) override;
    Qt::Alignment contentAlignment() const override;
    void setContentAlignment(Qt::Alignment alignment) override;
    QRectF clientRect() const override;
    void setClientRect(const QRectF &rect, ContentResizePolicy policy) override;

    // Not an override here, unlike in StyleComponent, because a state is a container and not a
    // StyleShape.
    QSizeF contentSizeHint(const QSizeF &size) const;
    StyleObjectLayout *layout() const;
    // Looks at the pointer only, so asking does not create a layout.
    bool hasLayout() const { return m_layout != nullptr; }
    // Any pointer obtained from layout() is invalid after this; the next layout() call may build a
    // new one.
    void deleteLayout();

private:
    // Owned by the state. Mutable so that the const layout() can fill it on first use; null means
    // not created yet or deleted.
    mutable StyleObjectLayout *m_layout = nullptr;
    // Composition, opacity, fill, stroke, effects, corners and border weights of this state alone.
    StyleAppearance m_appearance;
    // Frame size, paddings, content alignment and the clipping, frame and aspect ratio flags.
    StyleFrameValues m_frame;
};

// A reusable shape shown in one of its states at a time; its appearance and
// frame are those of the active state.
class StyleComponent : public StyleShape, public IStyleObjectContainer, public IStyleRoundedShape, public IStyleFrame,
                       public IStyleClient
{
public:
    enum ComponentKind : qint32
    {
        // The one kind there is; componentKind() always answers it.
        PlainComponent = 0
    };

    explicit StyleComponent(StyleObjectTree *tree);
    ~StyleComponent() override;

    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcContentRect(QRectF &boundingRect) const override;
    void finalize() override;
    QSizeF contentSizeHint(const QSizeF &size) const override;

    const QUuid &classId() const;
    ComponentKind componentKind() const { return PlainComponent; }
    // Accepts a kind and ignores it, so calling this has no effect.
    void setComponentKind(ComponentKind) { }
    bool isInstance() const { return false; }

    // A live reference to the list, not a copy: adding or deleting states while looping over it
    // disturbs the loop.
    const QList<StyleComponentState *> &states() const { return m_states; }
    int getStateCount() const { return int(m_states.size()); }
    // Null, or an empty name, outside the list.
    StyleComponentState *getState(int index) const;
    QString getStateName(int index) const;
    int getStateIndex(const StyleComponentState *state) const;
    bool isStateDefault(const StyleComponentState *state) const;
    StyleComponentState *defaultState() const;
    int findState(const QString &name) const;
    StyleComponentState *activeState() const;
    // Gives -1 when no state is active, never the internal -2.
    int activeStateIndex() const;
    void setActiveState(StyleComponentState *state);
    // An index outside the list does nothing.
    void setActiveStateIndex(int index);
    // Null when there is no tree to create the state in.
    StyleComponentState *createState(const QUuid &uuid, const QUuid &classUuid, int index);
    void deleteState(int index);

    bool isPublished() const { return (m_flags & PublishedFlag) != 0; }
    void setPublished(bool published);
    bool isAnimationEnabled() const { return (m_flags & AnimationFlag) != 0; }
    void setAnimationEnabled(bool enabled);
    int userProperty() const { return m_userProperty; }
    // Stored without a changing() or changed() report, and neither copied by assign() nor compared
    // by isEqual().
    void setUserProperty(int value) { m_userProperty = value; }
    // Belongs to the active state, so the answer can change with each switch.
    StyleObjectLayout *layout() const;
    bool hasLayout() const;

    int childCount() const override;
    StyleObject *getChild(int index) const override;
    int childIndex(const StyleObject *child) const override;
    int addChild(StyleObject *child) override;
    // Only unlists the state; deleteState() is the call that asks the tree to delete one.
    bool deleteChild(StyleObject *child) override;
    int insertChild(int index, StyleObject *child) override;
    // Always answers -1 and moves nothing.
    int moveChild(int from, int to) override;

    Composition composition() const override;
    void setComposition(Composition composition) override;
    double opacity() const override;
    void setOpacity(double opacity) override;
    // The reference points into the active state, or to a shared default when none is active. It
    // does not follow a later switch and must not be kept past the deletion of that state; this
    // goes for the other reference getters too.
    const StyleShapeFill &getFill() const override;
    void setFill(const StyleShapeFill &fill) override;
    const StyleShapeStroke &getStroke() const override;
    void setStroke(const StyleShapeStroke &stroke) override;
    const StyleShapeEffects &effects() const override;
    void setEffects(const StyleShapeEffects &effects) override;
    const StyleShapeCorners &radiusCorners() const override;
    void setRadiusCorners(const StyleShapeCorners &corners) override;
    const QMarginsF &borderStrokeWeights() const override;
    void setBorderStrokeWeights(const QMarginsF &weights) override;
    bool hasClipping() const override;
    void setClipping(bool clipping) override;
    bool hasFrame() const override;
    void setFrame(bool frame) override;
    const QSizeF &frameSize() const override;
    void setFrameSize(const QSizeF &size) override;
    const StyleShapePaddings &paddings() const override;
    void setPaddings(const StyleShapePaddings &paddings) override;
    bool aspectRatio() const override;
    void setAspectRatio(bool keep) override;
    Qt::Alignment contentAlignment() const override;
    void setContentAlignment(Qt::Alignment alignment) override;
    QRectF clientRect() const override;
    void setClientRect(const QRectF &rect, ContentResizePolicy policy) override;

private:
    // A deep clone takes the active index over without a transition.
    friend class StyleObjectTree;

    // Separate bits of m_flags, so each value must be a distinct power of two that fits in eight
    // bits.
    enum Flag : quint8
    {
        PublishedFlag = 0x01,
        AnimationFlag = 0x02,
        // Set by finalize() and not cleared by any method of this class; from then on
        // setActiveState() does nothing.
        FinalizingFlag = 0x04
    };
    // Shared by the published and animation setters. FinalizingFlag is set without it, as that is
    // no reported property.
    void setFlagReported(Flag flag, bool on, StyleObjectProperty property);

    // Plain pointers in state order, the first being the default state. Null is never listed,
    // since the child methods turn down anything that is not a state.
    QList<StyleComponentState *> m_states;
    // Index into m_states, or -1 for no active state. It is -2 for a moment while the active state
    // is replaced, so that the switch counts as a change even at the same index.
    qint32 m_activeIndex = -1;
    qint32 m_userProperty = -1;
    // A new component starts out published, with animation off.
    quint8 m_flags = PublishedFlag;
};

} // namespace kx

#endif
