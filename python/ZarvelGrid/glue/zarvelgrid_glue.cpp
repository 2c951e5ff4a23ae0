// SPDX-License-Identifier: MIT
// Hand-written code that the generator copies into the grid module's
// wrappers by snippet.

// @snippet condition-drop-children
ZvlConditionWatch<GridFilterCondition> conditionWatch(cppSelf);
// @snippet condition-drop-children

// @snippet filter-drop-conditions
ZvlConditionWatch<GridFilter> conditionWatch(cppSelf);
// @snippet filter-drop-conditions

// @snippet history-drop-conditions
ZvlConditionWatch<GridFilterHistory> conditionWatch(cppSelf);
// @snippet history-drop-conditions

// @snippet view-drop-conditions
ZvlConditionWatch<std::remove_cv_t<std::remove_pointer_t<decltype(cppSelf)>>> conditionWatch(cppSelf);
// @snippet view-drop-conditions

// @snippet grid-drop-conditions
ZvlConditionWatch<GridBase> conditionWatch(cppSelf);
// @snippet grid-drop-conditions
