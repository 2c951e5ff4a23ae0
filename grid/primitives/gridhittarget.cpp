// SPDX-License-Identifier: MIT
#include "gridhittarget.h"

// Defaults for primitives without a row or column: both -1.
GridHitTarget::~GridHitTarget() = default;

int GridHitTarget::hitRowIndex() const
{
    return -1;
}

int GridHitTarget::hitColumnIndex() const
{
    return -1;
}
