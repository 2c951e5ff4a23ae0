// SPDX-License-Identifier: MIT
#ifndef GRIDVARIANTCOMPARE_P_H
#define GRIDVARIANTCOMPARE_P_H

#include <QtCore/qvariant.h>

// How the one value comparison classifies a value. Sorting builds its typed
// key arrays from the same classification, so both order alike.
namespace GridValueKinds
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

Kind kindOf(const QVariant &value);
// The kind of a value of the type that holds something (never BlankKind).
Kind kindOfType(int typeId);

struct Number
{
    enum Kind
    {
        Signed,
        Unsigned,
        Floating
    } kind;
    qint64 s = 0;
    quint64 u = 0;
    double d = 0.0;
};

Number numberOf(const QVariant &value);

// -1, 0 or 1 as a orders before, with or after b.
template <typename T>
int sign(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
} // namespace GridValueKinds

#endif // GRIDVARIANTCOMPARE_P_H
