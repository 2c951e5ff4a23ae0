// SPDX-License-Identifier: MIT
// Hand-written code that the generator copies into the grid module's
// wrappers by snippet.

// @snippet drop-conditions
// The conditions this call may delete: their wrappers are told when it ends.
ZvlConditionWatch conditionWatch(%CPPSELF);
// @snippet drop-conditions

// @snippet initialise-view
// The library makes its views through their class's create, which
// initialises them; a view constructed in Python has no controller, options
// or layout yet, so setModel would make no columns. It is initialised here as
// create would (a Python override of initialize is called).
// The override may delete the grid or the view: then nothing is shown, and
// the caller learns why.
if (%1 && !%1->modelController()) {
    const QPointer<::GridBase> initialisingGrid(%CPPSELF);
    const QPointer<::GridViewBase> initialisedView(%1);
    %1->initialize();
    if (!initialisingGrid || !initialisedView) {
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_RuntimeError, initialisingGrid ? "setRootView: the view was deleted while it initialised"
                                                                 : "setRootView: the grid was deleted while the view initialised");
        return {};
    }
}
// @snippet initialise-view

// @snippet watch-site
// The site's wrapper is told when the editor goes (see the glue).
ZvlParentWatcher::instance()->watchSiteOf(%CPPSELF, %0);
// @snippet watch-site

// @snippet watch-site-argument
ZvlParentWatcher::instance()->watchSiteOf(this, %2);
// @snippet watch-site-argument
