// SPDX-License-Identifier: MIT
// Hand-written code that the generator copies into the wrappers by snippet.

// @snippet toolbar-addaction
// The addAction overloads that take a callable: the bar makes the action (its
// own overloads where it has them), and the action's triggered() signal calls
// the callable; the generated code then makes the action the bar's child. A
// callable that cannot be connected leaves no dead action on the bar: the
// action goes, its wrapper with it, and the error is passed on.
static PyObject *zvl_connectTriggered(QAction *action, PyObject *callable)
{
    PyObject *pyAction = %CONVERTTOPYTHON[QAction *](action);
    if (pyAction != nullptr) {
        Shiboken::AutoDecRef connected(
            PyObject_CallMethod(pyAction, "connect", "OsO", pyAction, "2triggered()", callable));
        if (!connected.isNull())
            return pyAction;
        Shiboken::Object::invalidate(pyAction);
        Py_DECREF(pyAction);
    }
    delete action;
    return nullptr;
}

static PyObject *addActionWithPyObject(DockToolBar *bar, const QString &text, PyObject *callable)
{
    return zvl_connectTriggered(bar->addAction(text), callable);
}

static PyObject *addActionWithPyObject(DockToolBar *bar, const QIcon &icon, const QString &text, PyObject *callable)
{
    return zvl_connectTriggered(bar->addAction(icon, text), callable);
}

static PyObject *addActionWithPyObject(DockToolBar *bar, const QString &text, const QKeySequence &shortcut,
                                       PyObject *callable)
{
    return zvl_connectTriggered(bar->addAction(text, shortcut), callable);
}

static PyObject *addActionWithPyObject(DockToolBar *bar, const QIcon &icon, const QString &text,
                                       const QKeySequence &shortcut, PyObject *callable)
{
    return zvl_connectTriggered(bar->addAction(icon, text, shortcut), callable);
}
// @snippet toolbar-addaction

// @snippet bool-reference
// The manager's aboutTo... signals pass their cancel flag as bool&, a type
// the run time has no converter for: a Python receiver connected to one got
// a TypeError at each emission instead of the call. The flag reaches Python
// as its present value (a Python receiver cannot write it back).
static PyObject *zvl_boolReferenceToPython(const void *cppIn)
{
    return PyBool_FromLong(*reinterpret_cast<const bool *>(cppIn) ? 1 : 0);
}

static void zvl_registerBoolReference()
{
    if (Shiboken::Conversions::getConverter("bool&") != nullptr)
        return;
    SbkConverter *converter = Shiboken::Conversions::createConverter(&PyBool_Type, zvl_boolReferenceToPython);
    Shiboken::Conversions::setCppPointerToPythonFunction(converter, zvl_boolReferenceToPython);
    Shiboken::Conversions::registerConverterName(converter, "bool&");
}
// @snippet bool-reference

// @snippet bool-reference-install
zvl_registerBoolReference();
// @snippet bool-reference-install

// @snippet constructor-keywords
// The generator reads keywords only for constructors with a default
// argument; these have none, and took Qt properties and signals given as
// keywords without a word. They go to PySide like any other's: set, connected,
// or refused as unknown.
if (kwds != nullptr && PyDict_Size(kwds) > 0)
    errInfo.reset(PyDict_Copy(kwds));
// @snippet constructor-keywords
