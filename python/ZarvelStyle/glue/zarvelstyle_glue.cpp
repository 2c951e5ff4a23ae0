// SPDX-License-Identifier: MIT
// Hand-written code that the generator copies into the style module's
// wrappers by snippet.

// @snippet icons-keywords
// The icon set has no meta-object of its own, so PySide cannot set its two
// settings from keywords: they stay out of what goes to PySide (where any
// other keyword is refused as unknown) and are set once the wrapper stands.
if (kwds != nullptr && PyDict_Size(kwds) > 0 && errInfo.isNull()) {
    errInfo.reset(PyDict_Copy(kwds));
    for (const char *key : {"aspectRatioMode", "resizable"}) {
        if (PyDict_GetItemString(errInfo.object(), key) != nullptr)
            PyDict_DelItemString(errInfo.object(), key);
    }
}
// @snippet icons-keywords

// @snippet icons-apply-keywords
// Through the bound setters, so that a value of the wrong type fails the
// construction with their own TypeError.
if (kwds != nullptr) {
    static const char *const settings[][2] = {{"aspectRatioMode", "setAspectRatioMode"},
                                              {"resizable", "setResizable"}};
    for (const auto &setting : settings) {
        PyObject *value = PyDict_GetItemString(kwds, setting[0]);
        if (value == nullptr)
            continue;
        Shiboken::AutoDecRef result(PyObject_CallMethod(self, setting[1], "O", value));
        if (result.isNull())
            return -1;
    }
}
// @snippet icons-apply-keywords

// @snippet no-positional
// The generator lets a constructor without parameters ignore what it is
// given; a theme given by position would be dropped without a word.
if (args != nullptr && PyTuple_Size(args) > 0) {
    PyErr_Format(PyExc_TypeError, "%s() takes no positional arguments (give the theme as theme=...)",
                 Py_TYPE(self)->tp_name);
    return -1;
}
// @snippet no-positional

