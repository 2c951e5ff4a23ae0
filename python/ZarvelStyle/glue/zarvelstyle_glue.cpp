// SPDX-License-Identifier: MIT
// Hand-written code that the generator copies into the style module's
// wrappers by snippet.

// @snippet icons-keywords
// The icon set has no meta-object of its own, so PySide cannot set its two
// settings from keywords: they are taken out here, the other keywords go on
// to PySide as for any constructor (and are refused there as unknown).
static const char *const zvlIconsKeys[2] = {"aspectRatioMode", "resizable"};
Shiboken::AutoDecRef zvlIconsSettings[2] = {Shiboken::AutoDecRef(nullptr), Shiboken::AutoDecRef(nullptr)};
if (kwds != nullptr && PyDict_Size(kwds) > 0 && errInfo.isNull())
    errInfo.reset(PyDict_Copy(kwds));
if (!errInfo.isNull() && PyDict_Check(errInfo.object())) {
    for (int i = 0; i < 2; ++i) {
        if (PyObject *value = PyDict_GetItemString(errInfo.object(), zvlIconsKeys[i])) {
            Py_INCREF(value);
            zvlIconsSettings[i].reset(value);
            PyDict_DelItemString(errInfo.object(), zvlIconsKeys[i]);
        }
    }
}
// @snippet icons-keywords

// @snippet icons-apply-keywords
// A setting of the wrong type fails the construction with a TypeError; the
// half-made set is deleted by the caller as after any failed construction.
if (!zvlIconsSettings[0].isNull()) {
    Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio;
    const SbkConverter *converter = Shiboken::Conversions::getConverter("Qt::AspectRatioMode");
    Shiboken::Conversions::PythonToCppFunc toCpp = converter == nullptr ? nullptr
        : Shiboken::Conversions::isPythonToCppConvertible(converter, zvlIconsSettings[0].object());
    if (toCpp != nullptr) {
        toCpp(zvlIconsSettings[0].object(), &mode);
        cptr->setAspectRatioMode(mode);
    } else {
        PyErr_SetString(PyExc_TypeError, "KXStyleIcons(): aspectRatioMode must be a Qt.AspectRatioMode");
    }
}
if (!zvlIconsSettings[1].isNull() && !PyErr_Occurred()) {
    if (PyBool_Check(zvlIconsSettings[1].object()))
        cptr->setResizable(zvlIconsSettings[1].object() == Py_True);
    else
        PyErr_SetString(PyExc_TypeError, "KXStyleIcons(): resizable must be a bool");
}
// @snippet icons-apply-keywords
