#include "gridvariantcompare.h"

#include <QtCore/qdatetime.h>

#include <cmath>

namespace
{
// Values of different kinds never convert into each other: converting only
// the right value to the left value's type made a < b and b < a possible at
// once (3 against 3.5, 5 against "abc"), which a sort cannot live with. Kinds
// order as blanks, numbers, text, dates, times, date-times, anything else.
enum Kind
{
    BlankKind,
    NumberKind,
    TextKind,
    DateKind,
    TimeKind,
    DateTimeKind,
    OtherKind
};

Kind kindOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return BlankKind;
    switch (value.typeId())
    {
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
    case QMetaType::UChar:
        return NumberKind;
    case QMetaType::QString:
    case QMetaType::QChar:
        return TextKind;
    case QMetaType::QDate:
        return DateKind;
    case QMetaType::QTime:
        return TimeKind;
    case QMetaType::QDateTime:
        return DateTimeKind;
    default:
        return OtherKind;
    }
}

template <typename T>
qint64 sign(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool isUnsignedType(int typeId)
{
    return typeId == QMetaType::UInt || typeId == QMetaType::ULongLong || typeId == QMetaType::ULong
        || typeId == QMetaType::UShort || typeId == QMetaType::UChar;
}

bool isFloatingType(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float || typeId == QMetaType::Float16;
}

// Every integer of 64 bits and every double is exact in a long double of a
// 64-bit mantissa; elsewhere integers compare exactly through the integer path.
qint64 compareNumbers(const QVariant& left, const QVariant& right)
{
    const int lt = left.typeId();
    const int rt = right.typeId();
    if (!isFloatingType(lt) && !isFloatingType(rt))
    {
        const bool lu = isUnsignedType(lt);
        const bool ru = isUnsignedType(rt);
        if (lu && ru)
            return sign(left.toULongLong(), right.toULongLong());
        if (!lu && !ru)
            return sign(left.toLongLong(), right.toLongLong());
        // One side unsigned: a negative signed value is below every unsigned one.
        const qint64 s = lu ? right.toLongLong() : left.toLongLong();
        const quint64 u = lu ? left.toULongLong() : right.toULongLong();
        if (s < 0)
            return lu ? 1 : -1;
        const qint64 k = sign(static_cast<quint64>(s), u);
        return lu ? -k : k;
    }
    const double ld = left.toDouble();
    const double rd = right.toDouble();
    const bool lnan = std::isnan(ld);
    const bool rnan = std::isnan(rd);
    // NaN equals NaN and follows every number, on whichever side it stands.
    if (lnan || rnan)
        return lnan == rnan ? 0 : (lnan ? 1 : -1);
    if (isFloatingType(lt) && isFloatingType(rt))
        return sign(ld, rd);
    const long double le = isFloatingType(lt) ? static_cast<long double>(ld)
        : (isUnsignedType(lt) ? static_cast<long double>(left.toULongLong())
                              : static_cast<long double>(left.toLongLong()));
    const long double re = isFloatingType(rt) ? static_cast<long double>(rd)
        : (isUnsignedType(rt) ? static_cast<long double>(right.toULongLong())
                              : static_cast<long double>(right.toLongLong()));
    return sign(le, re);
}

qint64 compareOther(const QVariant& left, const QVariant& right, bool caseSensitivity, bool localeAware)
{
    const int lt = left.typeId();
    const int rt = right.typeId();
    if (lt != rt)
        return sign(lt, rt);
    if (lt == QMetaType::QVariantList)
    {
        const QVariantList a = left.toList();
        const QVariantList b = right.toList();
        const qsizetype n = qMin(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i)
        {
            if (const qint64 k = zvl_variant_compare(a.at(i), b.at(i), caseSensitivity, localeAware))
                return k;
        }
        return sign(a.size(), b.size());
    }
    // A type without an order puts all its values into one class of
    // equivalence, so the model row decides between them.
    if (!left.metaType().isOrdered())
        return 0;
    const QPartialOrdering order = QVariant::compare(left, right);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    return 0;
}
} // namespace

qint64 zvl_variant_compare(const QVariant& left, const QVariant& right, bool caseSensitivity, bool localeAware)
{
    const Kind lk = kindOf(left);
    const Kind rk = kindOf(right);
    if (lk != rk)
        return lk < rk ? -1 : 1;

    switch (lk)
    {
    case BlankKind:
        return 0;
    case NumberKind:
        return compareNumbers(left, right);
    case TextKind:
        // Characters and strings share one rule; a separate code-unit order
        // for characters would contradict the case-insensitive string order.
        if (localeAware)
            return QString::localeAwareCompare(left.toString(), right.toString());
        return QString::compare(left.toString(), right.toString(),
                                caseSensitivity ? Qt::CaseSensitive : Qt::CaseInsensitive);
    case DateKind:
        return sign(left.toDate().toJulianDay(), right.toDate().toJulianDay());
    case TimeKind:
        return sign(left.toTime().msecsSinceStartOfDay(), right.toTime().msecsSinceStartOfDay());
    case DateTimeKind:
    {
        const QDateTime a = left.toDateTime();
        const QDateTime b = right.toDateTime();
        if (!a.isValid() || !b.isValid())
            return sign(a.isValid(), b.isValid());
        return sign(a.toMSecsSinceEpoch(), b.toMSecsSinceEpoch());
    }
    case OtherKind:
        break;
    }
    return compareOther(left, right, caseSensitivity, localeAware);
}
