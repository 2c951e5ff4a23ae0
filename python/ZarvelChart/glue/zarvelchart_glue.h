// SPDX-License-Identifier: MIT
// Helpers the chart module's wrappers share; inline, since several wrappers
// are compiled as one unit.
#ifndef ZARVELCHART_GLUE_H
#define ZARVELCHART_GLUE_H

#include "glue/zarvelbase_glue.h"

#include <QtCore/qset.h>

// The data points a series holds, taken before a call that may delete some.
template <typename Series>
QList<const void *> zvl_pointsOf(const Series &series)
{
    QList<const void *> points;
    for (int i = 0, count = series.count(); i < count; ++i)
        points.append(series.at(i));
    return points;
}

// Data points are no QObjects: the wrappers of those the series deleted
// (the ones it no longer holds) are told, whatever range the series accepted.
template <typename Series>
void zvl_forgetDeletedPoints(const QList<const void *> &before, const Series &series)
{
    const QList<const void *> after = zvl_pointsOf(series);
    const QSet<const void *> kept(after.cbegin(), after.cend());
    QList<const void *> gone;
    for (const void *point : before) {
        if (!kept.contains(point))
            gone.append(point);
    }
    zvl_forgetDeleted(gone);
}

// The chart's mouse signals pass a pointer to the one hit information the
// chart keeps and overwrites: a Python handler that kept the wrapper of that
// pointer saw it change with the next event and read freed memory once the
// chart was gone. The signals look their argument up by its type name, so the
// name alone gets a converter that hands Python its own copy; the class's
// own converter, which the wrappers' calls use, keeps pointer semantics.
inline SbkConverter *&zvl_hitInfoConverter()
{
    static SbkConverter *converter = nullptr;
    return converter;
}

inline PyObject *zvl_hitInfoCopyToPython(const void *cppIn)
{
    if (cppIn == nullptr)
        Py_RETURN_NONE;
    return Shiboken::Conversions::copyToPython(zvl_hitInfoConverter(), cppIn);
}

inline void zvl_hitInfoToCppPointer(PyObject *pyIn, void *cppOut)
{
    Shiboken::Conversions::pythonToCppPointer(zvl_hitInfoConverter(), pyIn, cppOut);
}

inline PythonToCppFunc zvl_isHitInfoToCppPointerConvertible(PyObject *pyIn)
{
    if (pyIn == Py_None)
        return Shiboken::Conversions::nonePythonToCppNullPtr;
    PyTypeObject *type = Shiboken::Conversions::getPythonTypeObject(zvl_hitInfoConverter());
    return PyObject_TypeCheck(pyIn, type) ? zvl_hitInfoToCppPointer : nullptr;
}

inline bool zvl_registerHitInfoCopies(PyObject *module)
{
    // Reading the class makes it, which registers its converter under its
    // names; the signal's name is taken over after that.
    Shiboken::AutoDecRef type(PyObject_GetAttrString(module, "ChartHitInfo"));
    if (type.isNull())
        return false;
    SbkConverter *own = Shiboken::Conversions::getConverter("ChartHitInfo");
    if (own == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "ChartHitInfo has no converter");
        return false;
    }
    zvl_hitInfoConverter() = own;
    SbkConverter *copying = Shiboken::Conversions::createConverter(
            reinterpret_cast<PyTypeObject *>(type.object()), zvl_hitInfoCopyToPython);
    Shiboken::Conversions::setCppPointerToPythonFunction(copying, zvl_hitInfoCopyToPython);
    Shiboken::Conversions::setPythonToCppPointerFunctions(copying, zvl_hitInfoToCppPointer,
                                                          zvl_isHitInfoToCppPointerConvertible);
    Shiboken::Conversions::registerConverterName(copying, "ChartHitInfo*");
    // Emitting the signals from Python asks Qt's type system for the type.
    qRegisterMetaType<ChartHitInfo *>("ChartHitInfo*");
    return true;
}

#endif // ZARVELCHART_GLUE_H
