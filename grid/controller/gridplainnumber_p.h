// SPDX-License-Identifier: MIT
#ifndef GRIDPLAINNUMBER_P_H
#define GRIDPLAINNUMBER_P_H

#include <QtCore/qvariant.h>

#include <cmath>

// A cell value read straight from the variant where it is an int, a long
// long or a double other than NaN: the hot loops of filtering and summaries
// order and add these without the general comparison, which orders them
// alike (integers exactly, doubles as doubles). Anything else is None and
// takes the general way.
struct GridPlainNumber
{
    enum Kind : quint8
    {
        None,
        Integer,
        Floating
    } kind = None;
    qint64 i = 0;
    double d = 0;

    static GridPlainNumber of(const QVariant &value)
    {
        GridPlainNumber n;
        switch (value.typeId()) {
        case QMetaType::Int:
            n.kind = Integer;
            n.i = *static_cast<const int *>(value.constData());
            break;
        case QMetaType::LongLong:
            n.kind = Integer;
            n.i = *static_cast<const qlonglong *>(value.constData());
            break;
        case QMetaType::Double:
            n.d = *static_cast<const double *>(value.constData());
            if (!std::isnan(n.d))
                n.kind = Floating;
            break;
        default: break;
        }
        return n;
    }
    // -1, 0 or 1, or 2 when the two are not of one kind.
    static int order(const GridPlainNumber &a, const GridPlainNumber &b)
    {
        if (a.kind == Integer && b.kind == Integer)
            return a.i < b.i ? -1 : (b.i < a.i ? 1 : 0);
        if (a.kind == Floating && b.kind == Floating)
            return a.d < b.d ? -1 : (b.d < a.d ? 1 : 0);
        return 2;
    }
    // The value as QVariant::toDouble gives it.
    static double toDouble(const QVariant &value)
    {
        switch (value.typeId()) {
        case QMetaType::Int: return *static_cast<const int *>(value.constData());
        case QMetaType::Double: return *static_cast<const double *>(value.constData());
        default: return value.toDouble();
        }
    }
};

#endif // GRIDPLAINNUMBER_P_H
