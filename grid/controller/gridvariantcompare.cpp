// SPDX-License-Identifier: MIT
#include "gridvariantcompare.h"
#include "gridvariantcompare_p.h"

#include <QtCore/qdatetime.h>

#include <cmath>

using namespace GridValueKinds;

namespace
{
// Orders two variants for sorting, with a negative, zero or positive result. zvl_variant_compare()
// first places each value in a kind: different kinds are ordered by kind alone, and equal kinds
// are compared by that kind's own rule. Numbers go through numberOf(), which reads them in their
// stored form so that compareNumbers() can avoid lossy conversions. What has no rule of its own
// goes to compareOther(), which calls back into zvl_variant_compare() for the elements of lists.
long double widened(const Number &n)
{
    switch (n.kind) {
    case Number::Signed: return static_cast<long double>(n.s);
    case Number::Unsigned: return static_cast<long double>(n.u);
    case Number::Floating: break;
    }
    return static_cast<long double>(n.d);
}

// Every integer of 64 bits and every double is exact in a long double of a
// 64-bit mantissa; integers of both signs compare exactly without it.
qint64 compareNumbers(const QVariant &left, const QVariant &right)
{
    const Number a = numberOf(left);
    const Number b = numberOf(right);
    if (a.kind == Number::Signed && b.kind == Number::Signed)
        return sign(a.s, b.s);
    if (a.kind == Number::Unsigned && b.kind == Number::Unsigned)
        return sign(a.u, b.u);
    if (a.kind != Number::Floating && b.kind != Number::Floating) {
        // One side unsigned: a negative signed value is below every unsigned one.
        const qint64 s = a.kind == Number::Signed ? a.s : b.s;
        const quint64 u = a.kind == Number::Unsigned ? a.u : b.u;
        // The sign is tested before the cast, which would turn -1 into the largest unsigned value.
        // For left 3 unsigned and right -1 signed, k is -1 and the next line flips it to 1, since
        // k is seen from the signed side.
        const qint64 k = s < 0 ? -1 : sign(static_cast<quint64>(s), u);
        return a.kind == Number::Signed ? k : -k;
    }
    const bool anan = a.kind == Number::Floating && std::isnan(a.d);
    const bool bnan = b.kind == Number::Floating && std::isnan(b.d);
    // NaN equals NaN and follows every number, on whichever side it stands.
    if (anan || bnan)
        return anan == bnan ? 0 : (anan ? 1 : -1);
    if (a.kind == Number::Floating && b.kind == Number::Floating)
        return sign(a.d, b.d);
    // One integer and one floating value. As doubles, 9007199254740993 and 9007199254740992.0
    // would come out equal; the wider mantissa keeps them apart.
    return sign(widened(a), widened(b));
}

// Values of different types are ordered by type id, which keeps each type together.
qint64 compareOther(const QVariant &left, const QVariant &right, bool caseSensitivity, bool localeAware)
{
    const int lt = left.typeId();
    const int rt = right.typeId();
    if (lt != rt)
        return sign(lt, rt);
    // Lists compare element by element, and the first difference decides. If one list is the start
    // of the other, the shorter comes first: [1, 2] stands before [1, 2, 0], but [1, 3] after
    // both.
    if (lt == QMetaType::QVariantList) {
        const QVariantList a = left.toList();
        const QVariantList b = right.toList();
        const qsizetype n = qMin(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i) {
            if (const qint64 k = zvl_variant_compare(a.at(i), b.at(i), caseSensitivity, localeAware))
                return k;
        }
        return sign(a.size(), b.size());
    }
    // A type without an order puts all its values into one class of
    // equivalence, so the model row decides between them.
    if (!left.metaType().isOrdered())
        return 0;
    // An unordered result ends as 0, the same as equal.
    const QPartialOrdering order = QVariant::compare(left, right);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    return 0;
}
} // namespace

// Callers should test only the sign of the result, since the locale-aware branch passes on
// whatever number Qt returns.
qint64 zvl_variant_compare(const QVariant &left, const QVariant &right, bool caseSensitivity, bool localeAware)
{
    const Kind lk = kindOf(left);
    const Kind rk = kindOf(right);
    // The number 5 and the text "5" are never compared by content; the order of the Kind
    // enumerators decides.
    if (lk != rk)
        return lk < rk ? -1 : 1;

    switch (lk) {
    case BlankKind: return 0;
    case NumberKind: return compareNumbers(left, right);
    // With localeAware set, caseSensitivity has no effect.
    case TextKind:
        // Characters and strings share one rule; a separate code-unit order
        // for characters would contradict the case-insensitive string order.
        if (localeAware)
            return QString::localeAwareCompare(left.toString(), right.toString());
        return QString::compare(left.toString(), right.toString(),
                                caseSensitivity ? Qt::CaseSensitive : Qt::CaseInsensitive);
    case DateKind: return sign(left.toDate().toJulianDay(), right.toDate().toJulianDay());
    case TimeKind: return sign(left.toTime().msecsSinceStartOfDay(), right.toTime().msecsSinceStartOfDay());
    // Compares points in time, so equal moments given in different time zones are equal. An
    // invalid value comes before a valid one, and two invalid ones are equal.
    case DateTimeKind: {
        const QDateTime a = left.toDateTime();
        const QDateTime b = right.toDateTime();
        if (!a.isValid() || !b.isValid())
            return sign(a.isValid(), b.isValid());
        return sign(a.toMSecsSinceEpoch(), b.toMSecsSinceEpoch());
    }
    case OtherKind: break;
    }
    return compareOther(left, right, caseSensitivity, localeAware);
}

namespace GridValueKinds
{
// A null variant that has a type is blank too, so a null integer does not sort as 0.
Kind kindOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return BlankKind;
    return kindOfType(value.typeId());
}

// Booleans and the C character types count as numbers, so true equals 1. A type added to the
// number group needs a look at numberOf() as well, which otherwise converts it to double.
Kind kindOfType(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Float16:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return NumberKind;
    case QMetaType::QString:
    case QMetaType::QChar: return TextKind;
    case QMetaType::QDate: return DateKind;
    case QMetaType::QTime: return TimeKind;
    case QMetaType::QDateTime: return DateTimeKind;
    default: return OtherKind;
    }
}

// A number read straight from the variant's storage: converting through
// QVariant for every comparison costs more than the sort itself.
Number numberOf(const QVariant &v)
{
    // The pointer is untyped, so each case must cast to exactly the type its id names.
    const void *p = v.constData();
    // Starts as signed, so the signed cases only store s. The others set the kind together with
    // the matching field, because compareNumbers() and widened() choose the field by kind.
    Number n{ Number::Signed };
    switch (v.typeId()) {
    case QMetaType::Bool: n.s = *static_cast<const bool *>(p) ? 1 : 0; break;
    case QMetaType::Int: n.s = *static_cast<const int *>(p); break;
    case QMetaType::LongLong: n.s = *static_cast<const qlonglong *>(p); break;
    case QMetaType::Long: n.s = *static_cast<const long *>(p); break;
    case QMetaType::Short: n.s = *static_cast<const short *>(p); break;
    case QMetaType::Char: n.s = *static_cast<const char *>(p); break;
    case QMetaType::SChar: n.s = *static_cast<const signed char *>(p); break;
    case QMetaType::UInt:
        n.kind = Number::Unsigned;
        n.u = *static_cast<const uint *>(p);
        break;
    case QMetaType::ULongLong:
        n.kind = Number::Unsigned;
        n.u = *static_cast<const qulonglong *>(p);
        break;
    case QMetaType::ULong:
        n.kind = Number::Unsigned;
        n.u = *static_cast<const ulong *>(p);
        break;
    case QMetaType::UShort:
        n.kind = Number::Unsigned;
        n.u = *static_cast<const ushort *>(p);
        break;
    case QMetaType::UChar:
        n.kind = Number::Unsigned;
        n.u = *static_cast<const uchar *>(p);
        break;
    case QMetaType::Double:
        n.kind = Number::Floating;
        n.d = *static_cast<const double *>(p);
        break;
    case QMetaType::Float:
        n.kind = Number::Floating;
        n.d = *static_cast<const float *>(p);
        break;
    // Float16 arrives here and is converted by QVariant.
    default:
        n.kind = Number::Floating;
        n.d = v.toDouble();
        break;
    }
    return n;
}
} // namespace GridValueKinds
