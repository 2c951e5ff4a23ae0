// SPDX-License-Identifier: MIT
#include "styleanimationengine.h"

namespace kx
{

StyleAnimationEngine::StyleAnimationEngine(StyleObjectTree *tree)
    : m_tree(tree)
{ }

StyleAnimationEngine::~StyleAnimationEngine() = default;

bool StyleAnimationEngine::canStartComponentAnimation(StyleObject *)
{
    return false;
}

void StyleAnimationEngine::finalized(StyleObject *, StyleAnimation *)
{ }

bool StyleAnimationEngine::initialized(StyleObject *, StyleAnimation *)
{
    return false;
}

void StyleAnimationEngine::startAnimation(StyleObject *)
{ }

void StyleAnimationEngine::stopAnimation(StyleObject *)
{ }

} // namespace kx
