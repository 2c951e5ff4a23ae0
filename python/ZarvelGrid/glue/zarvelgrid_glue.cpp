// SPDX-License-Identifier: MIT
// Hand-written code that the generator copies into the grid module's
// wrappers by snippet.

// @snippet drop-conditions
// The conditions this call may delete: their wrappers are told when it ends.
ZvlConditionWatch conditionWatch(%CPPSELF);
// @snippet drop-conditions

// @snippet watch-site
// The site's wrapper is told when the editor goes (see the glue).
ZvlParentWatcher::instance()->watchSiteOf(%CPPSELF, %0);
// @snippet watch-site

// @snippet watch-site-argument
ZvlParentWatcher::instance()->watchSiteOf(this, %2);
// @snippet watch-site-argument
