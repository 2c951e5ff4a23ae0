// SPDX-License-Identifier: MIT
// Hand-written code that the generator copies into the chart wrappers by
// snippet.

// @snippet series-drop-points
const QList<const void *> before = zvl_pointsOf(*%CPPSELF);
%BEGIN_ALLOW_THREADS
%CPPSELF.%FUNCTION_NAME(%ARGUMENT_NAMES);
%END_ALLOW_THREADS
zvl_forgetDeletedPoints(before, *%CPPSELF);
// @snippet series-drop-points

// @snippet series-adopt-points
for (ChartDataPoint *point : %0) {
    if (SbkObject *wrapper = Shiboken::BindingManager::instance().retrieveWrapper(point))
        Shiboken::Object::setParent(%PYSELF, reinterpret_cast<PyObject *>(wrapper));
}
// @snippet series-adopt-points

// @snippet hit-info-copies
if (!zvl_registerHitInfoCopies(module))
    return nullptr;
// @snippet hit-info-copies
