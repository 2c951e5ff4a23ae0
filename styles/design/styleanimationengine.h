// SPDX-License-Identifier: MIT
#ifndef STYLEANIMATIONENGINE_H
#define STYLEANIMATIONENGINE_H

namespace kx
{

class StyleObject;
class StyleObjectTree;
class StyleAnimation;

class IStyleAnimationEngine
{
public:
    virtual ~IStyleAnimationEngine() = default;
    virtual bool canStartComponentAnimation(StyleObject *object) = 0;
    virtual void finalized(StyleObject *object, StyleAnimation *animation) = 0;
    virtual bool initialized(StyleObject *object, StyleAnimation *animation) = 0;
    virtual void startAnimation(StyleObject *object) = 0;
    virtual void stopAnimation(StyleObject *object) = 0;
};

// The tree's animation engine. State transitions come with the components and
// the engine; until then nothing animates.
class StyleAnimationEngine : public IStyleAnimationEngine
{
public:
    explicit StyleAnimationEngine(StyleObjectTree *tree);
    ~StyleAnimationEngine() override;

    StyleObjectTree *tree() const { return m_tree; }

    bool canStartComponentAnimation(StyleObject *object) override;
    void finalized(StyleObject *object, StyleAnimation *animation) override;
    bool initialized(StyleObject *object, StyleAnimation *animation) override;
    void startAnimation(StyleObject *object) override;
    void stopAnimation(StyleObject *object) override;

private:
    StyleObjectTree *m_tree;
};

} // namespace kx

#endif
