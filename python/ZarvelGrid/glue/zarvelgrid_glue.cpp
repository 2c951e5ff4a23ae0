// SPDX-License-Identifier: MIT
// Hand-written code that the generator copies into the grid module's
// wrappers by snippet.

// @snippet drop-conditions
// The conditions this call may delete: their wrappers are told when it ends.
ZvlConditionWatch conditionWatch(%CPPSELF);
// @snippet drop-conditions
