// SPDX-License-Identifier: MIT
// Hand-written code that the generator copies into the wrappers by snippet;
// the modules that load the base module's type description take theirs from
// here too where the code is the same.

// @snippet release-to-wrapper
// A widget that the library stopped hosting is parentless again on the
// library side; Python must stop counting it as the host's child, or the
// widget lives on with nobody to delete it. Its wrapper owns it from now on.
static void zvl_releaseToWrapper(QWidget *previous, QWidget *current)
{
    if (previous == nullptr || previous == current)
        return;
    if (SbkObject *wrapper = Shiboken::BindingManager::instance().retrieveWrapper(previous))
        Shiboken::Object::removeParent(wrapper);
}
// @snippet release-to-wrapper

// @snippet qintlist-checks
// The QIntList operations that the run time's container leaves unchecked:
// popping an empty list (undefined behaviour in QList), writing an item of a
// constant list, deleting an item (a null value reaches the converter), and
// removeFirst, which the generated table declares with one argument.
namespace
{

using ZvlIntListPrivate = ShibokenSequenceContainerPrivate<QList<int>>;

ZvlIntListPrivate *zvl_intList(PyObject *self)
{
    return reinterpret_cast<ZvlIntListPrivate *>(reinterpret_cast<ShibokenContainer *>(self)->d);
}

PyObject *zvl_intListPop(PyObject *self, bool back)
{
    ZvlIntListPrivate *d = zvl_intList(self);
    if (d->m_const)
        return PyErr_Format(PyExc_TypeError, ZvlIntListPrivate::msgModifyConstContainer);
    if (d->m_list->isEmpty()) {
        PyErr_SetString(PyExc_IndexError, "pop from empty QIntList");
        return nullptr;
    }
    if (back)
        d->m_list->pop_back();
    else
        d->m_list->pop_front();
    Py_RETURN_NONE;
}

PyObject *zvl_intListPopBack(PyObject *self, PyObject *)
{
    return zvl_intListPop(self, true);
}

PyObject *zvl_intListPopFront(PyObject *self, PyObject *)
{
    return zvl_intListPop(self, false);
}

// Item assignment through the mapping slot: the index arrives as given, so a
// negative one is counted from the end here.
PyObject *zvl_intListSetItem(PyObject *self, PyObject *args)
{
    PyObject *index = nullptr;
    PyObject *value = nullptr;
    if (PyArg_ParseTuple(args, "OO", &index, &value) == 0)
        return nullptr;
    if (PyLong_Check(index) == 0) {
        PyErr_SetString(PyExc_TypeError, "QIntList indices must be integers");
        return nullptr;
    }
    ZvlIntListPrivate *d = zvl_intList(self);
    Py_ssize_t i = PyLong_AsSsize_t(index);
    if (i == -1 && PyErr_Occurred() != nullptr)
        return nullptr;
    const Py_ssize_t size = Py_ssize_t(d->m_list->size());
    if (i < 0)
        i += size;
    if (i < 0 || i >= size) {
        PyErr_SetString(PyExc_IndexError, "index out of bounds");
        return nullptr;
    }
    if (d->m_const)
        return PyErr_Format(PyExc_TypeError, ZvlIntListPrivate::msgModifyConstContainer);
    Shiboken::Conversions::PythonToCppConversion toCpp;
    if (PyLong_Check(value) == 0
        || !(toCpp = Shiboken::Conversions::pythonToCppConversion(Shiboken::Conversions::PrimitiveTypeConverter<int>(),
                                                                  value))) {
        Shiboken::Errors::setWrongContainerType();
        return nullptr;
    }
    int item = 0;
    toCpp(value, &item);
    if (PyErr_Occurred() != nullptr)
        return nullptr;
    (*d->m_list)[i] = item;
    Py_RETURN_NONE;
}

PyObject *zvl_intListDelItem(PyObject *, PyObject *)
{
    PyErr_SetString(PyExc_TypeError, "QIntList does not support item deletion");
    return nullptr;
}

PyMethodDef zvl_intListMethods[] = { { "pop_back", zvl_intListPopBack, METH_NOARGS, "pop_back" },
                                     { "removeLast", zvl_intListPopBack, METH_NOARGS, "removeLast" },
                                     { "pop_front", zvl_intListPopFront, METH_NOARGS, "pop_front" },
                                     { "removeFirst", zvl_intListPopFront, METH_NOARGS, "removeFirst" },
                                     { "__setitem__", zvl_intListSetItem, METH_VARARGS, "__setitem__" },
                                     { "__delitem__", zvl_intListDelItem, METH_VARARGS, "__delitem__" },
                                     { nullptr, nullptr, 0, nullptr } };

// Replaces the listed methods on the module's QIntList type; setting the
// special names also replaces the type's item-assignment slots.
bool zvl_checkIntListType(PyObject *module)
{
    Shiboken::AutoDecRef type(PyObject_GetAttrString(module, "QIntList"));
    if (type.isNull())
        return false;
    for (PyMethodDef *def = zvl_intListMethods; def->ml_name != nullptr; ++def) {
        Shiboken::AutoDecRef method(PyDescr_NewMethod(reinterpret_cast<PyTypeObject *>(type.object()), def));
        if (method.isNull() || PyObject_SetAttrString(type.object(), def->ml_name, method.object()) < 0)
            return false;
    }
    return true;
}

} // namespace
// @snippet qintlist-checks

// @snippet qintlist-install
if (!zvl_checkIntListType(module))
    return nullptr;
// @snippet qintlist-install

// @snippet bool-reference
// Signals that pass a flag as bool& for a receiver to answer through (a
// cancel or handled flag): the run time has no converter for the type, and a
// Python receiver connected to one got a TypeError at each emission instead
// of the call. Where the library opens a flag scope around the emission, the
// receiver gets a SignalFlag that reads and writes the flag itself, so a
// Python handler can veto as a C++ one can; the flag is a local of the
// emitting function, so once the emission ends the object refuses every use
// with a RuntimeError instead of writing into memory that is gone. Elsewhere
// the flag reaches Python as its present value.
#include <zarvelsignalflag_p.h>

namespace
{

struct ZvlSignalFlagObject
{
    PyObject_HEAD
    const bool *flag;
    quint64 serial;
};

PyTypeObject *zvl_signalFlagType = nullptr;

bool *zvl_signalFlag(PyObject *self)
{
    auto *object = reinterpret_cast<ZvlSignalFlagObject *>(self);
    bool *flag = object->serial == 0 ? nullptr : ZvlSignalFlagScope::openFlag(object->flag, object->serial);
    if (flag == nullptr) {
        PyErr_SetString(PyExc_RuntimeError,
                        "the signal's flag no longer exists: its emission has ended (read or set it "
                        "inside the handler, not after it returns)");
    }
    return flag;
}

PyObject *zvl_signalFlagGetValue(PyObject *self, void *)
{
    const bool *flag = zvl_signalFlag(self);
    return flag == nullptr ? nullptr : PyBool_FromLong(*flag ? 1 : 0);
}

int zvl_signalFlagSetValue(PyObject *self, PyObject *value, void *)
{
    if (value == nullptr) {
        PyErr_SetString(PyExc_TypeError, "the value of a signal's flag cannot be deleted");
        return -1;
    }
    if (!PyBool_Check(value)) {
        PyErr_SetString(PyExc_TypeError, "the value of a signal's flag must be a bool");
        return -1;
    }
    bool *flag = zvl_signalFlag(self);
    if (flag == nullptr)
        return -1;
    *flag = value == Py_True;
    return 0;
}

int zvl_signalFlagBool(PyObject *self)
{
    const bool *flag = zvl_signalFlag(self);
    return flag == nullptr ? -1 : (*flag ? 1 : 0);
}

PyObject *zvl_signalFlagStr(PyObject *self)
{
    const bool *flag = zvl_signalFlag(self);
    return flag == nullptr ? nullptr : PyUnicode_FromString(*flag ? "True" : "False");
}

// A representation never fails, so that a debugger or a log can show a kept
// object.
PyObject *zvl_signalFlagRepr(PyObject *self)
{
    auto *object = reinterpret_cast<ZvlSignalFlagObject *>(self);
    const bool *flag =
            object->serial == 0 ? nullptr : ZvlSignalFlagScope::openFlag(object->flag, object->serial);
    if (flag == nullptr)
        return PyUnicode_FromString("<SignalFlag of an ended emission>");
    return PyUnicode_FromString(*flag ? "<SignalFlag True>" : "<SignalFlag False>");
}

PyGetSetDef zvl_signalFlagGetSet[] = {
    { "value", zvl_signalFlagGetValue, zvl_signalFlagSetValue,
      "The flag, read and written while the emission lasts.", nullptr },
    { nullptr, nullptr, nullptr, nullptr, nullptr }
};

PyType_Slot zvl_signalFlagSlots[] = {
    { Py_nb_bool, reinterpret_cast<void *>(zvl_signalFlagBool) },
    { Py_tp_str, reinterpret_cast<void *>(zvl_signalFlagStr) },
    { Py_tp_repr, reinterpret_cast<void *>(zvl_signalFlagRepr) },
    { Py_tp_getset, zvl_signalFlagGetSet },
    { Py_tp_doc, const_cast<char *>("The bool& flag a signal hands its handler for it to answer through; "
                                    "valid only during the emission.") },
    { 0, nullptr }
};

PyType_Spec zvl_signalFlagSpec = { "Holbrine.ZarvelBase.SignalFlag", sizeof(ZvlSignalFlagObject), 0,
                                   Py_TPFLAGS_DEFAULT, zvl_signalFlagSlots };

PyObject *zvl_boolReferenceToPython(const void *cppIn)
{
    const auto *flag = reinterpret_cast<const bool *>(cppIn);
    const quint64 serial = ZvlSignalFlagScope::openSerial(flag);
    if (serial == 0 || zvl_signalFlagType == nullptr)
        return PyBool_FromLong(*flag ? 1 : 0);
    auto *object = PyObject_New(ZvlSignalFlagObject, zvl_signalFlagType);
    if (object == nullptr)
        return nullptr;
    object->flag = flag;
    object->serial = serial;
    return reinterpret_cast<PyObject *>(object);
}

// The base module makes the type; the others take it from there. Each
// module registers the converter when it finds none: loading a module may
// leave the run time without it.
bool zvl_registerBoolReference(PyObject *module, bool makesType)
{
    if (zvl_signalFlagType == nullptr) {
        if (makesType) {
            zvl_signalFlagType = reinterpret_cast<PyTypeObject *>(PyType_FromSpec(&zvl_signalFlagSpec));
            if (zvl_signalFlagType == nullptr)
                return false;
            Py_INCREF(zvl_signalFlagType);
            if (PyModule_AddObject(module, "SignalFlag", reinterpret_cast<PyObject *>(zvl_signalFlagType)) < 0)
                return false;
        } else {
            Shiboken::AutoDecRef base(PyImport_ImportModule("Holbrine.ZarvelBase"));
            if (base.isNull())
                return false;
            PyObject *type = PyObject_GetAttrString(base.object(), "SignalFlag");
            if (type == nullptr)
                return false;
            zvl_signalFlagType = reinterpret_cast<PyTypeObject *>(type);
        }
    }
    if (Shiboken::Conversions::getConverter("bool&") != nullptr)
        return true;
    SbkConverter *converter = Shiboken::Conversions::createConverter(&PyBool_Type, zvl_boolReferenceToPython);
    Shiboken::Conversions::setCppPointerToPythonFunction(converter, zvl_boolReferenceToPython);
    Shiboken::Conversions::registerConverterName(converter, "bool&");
    return true;
}

} // namespace
// @snippet bool-reference

// @snippet bool-reference-type
if (!zvl_registerBoolReference(module, true))
    return nullptr;
// @snippet bool-reference-type

// @snippet bool-reference-install
if (!zvl_registerBoolReference(module, false))
    return nullptr;
// @snippet bool-reference-install

// @snippet constructor-keywords
// The generator reads keywords only for constructors with a default
// argument (and refuses them for the other overloads of an overloaded one);
// a constructor without one took Qt properties and signals given as keywords
// without a word. They go to PySide like any other's: set, connected, or
// refused as unknown.
if (kwds != nullptr && PyDict_Size(kwds) > 0 && errInfo.isNull())
    errInfo.reset(PyDict_Copy(kwds));
// @snippet constructor-keywords
