// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETINTEGERFORMS_P_H
#define FASTINFOSETINTEGERFORMS_P_H

#include <QtCore/qglobal.h>
#include <zarvelfastinfoset_global.h>

#include "fastinfosetconstants.h"

#include <limits>

// The bit layouts of the format's integers and octet-string lengths, each
// defined once here and used by the encoder to write and by the decoder to
// read, so that the two sides cannot drift apart.
//
// A form fills the bits of the current octet from its start bit (bit 1 is
// 0x80) to bit 8, then whole further octets. Each range of values has a
// prefix of fixed bits followed by the value minus the range's first value.
struct FastInfosetIntegerForm
{
    struct Range
    {
        qint64 first; // smallest value the range holds
        qint64 last; // largest value the range holds
        quint32 prefix; // the fixed bits above the value
        int prefixBits;
        int valueBits;
    };

    int startBit;
    int rangeCount;
    Range ranges[4];

    // Bits of the first octet that belong to a form starting at startBit.
    static constexpr int firstOctetBits(int startBit) { return 9 - startBit; }
    constexpr int firstOctetBits() const { return firstOctetBits(startBit); }
};

namespace FastInfosetIntegerForms
{

// The forms are constants here, where every use sees them: a write of a
// form inline then folds into the few instructions of its ranges.
inline constexpr qint64 lastIndex = (qint64(1) << 20) - 1;
inline constexpr qint64 lastLength = std::numeric_limits<qint32>::max();

// Table positions (0-based) starting on the second, third and fourth bit.

// 0 + 6 bits, 10 + 13 bits, 110 + 20 bits.
inline constexpr FastInfosetIntegerForm indexOnSecondBit = {
    2,
    3,
    { { 0, FastInfosetOctetInteger2ndBitSmallLimitConst - 1, 0x0, 1, 6 },
      { FastInfosetOctetInteger2ndBitSmallLimitConst, FastInfosetOctetInteger2ndBitMediumLimitConst - 1, 0x2, 2, 13 },
      { FastInfosetOctetInteger2ndBitMediumLimitConst, lastIndex, 0x6, 3, 20 },
      {} }
};

// 0 + 5 bits, 100 + 11 bits, 101 + 19 bits, 110000 0000 + 20 bits.
inline constexpr FastInfosetIntegerForm indexOnThirdBit = {
    3,
    4,
    { { 0, FastInfosetOctetInteger3rdBitSmallLimitConst - 1, 0x0, 1, 5 },
      { FastInfosetOctetInteger3rdBitSmallLimitConst, FastInfosetOctetInteger3rdBitMediumLimitConst - 1, 0x4, 3, 11 },
      { FastInfosetOctetInteger3rdBitMediumLimitConst, FastInfosetOctetInteger3rdBitLargeLimitConst - 1, 0x5, 3, 19 },
      { FastInfosetOctetInteger3rdBitLargeLimitConst, lastIndex, 0x300, 10, 20 } }
};

// 0 + 4 bits, 100 + 10 bits, 101 + 18 bits, 11000 0000 + 20 bits.
inline constexpr FastInfosetIntegerForm indexOnFourthBit = {
    4,
    4,
    { { 0, FastInfosetOctetInteger4thBitSmallLimitConst - 1, 0x0, 1, 4 },
      { FastInfosetOctetInteger4thBitSmallLimitConst, FastInfosetOctetInteger4thBitMediumLimitConst - 1, 0x4, 3, 10 },
      { FastInfosetOctetInteger4thBitMediumLimitConst, FastInfosetOctetInteger4thBitLargeLimitConst - 1, 0x5, 3, 18 },
      { FastInfosetOctetInteger4thBitLargeLimitConst, lastIndex, 0x180, 9, 20 } }
};

// Lengths (at least 1) of non-empty octet strings on the second, fifth and
// seventh bit, all of one rule: 0 + the first octet's other bits, then its
// bits as 10... + 8 bits, then as 11... + 32 bits.
constexpr FastInfosetIntegerForm lengthForm(int startBit, int smallLimit, int mediumLimit)
{
    const int firstBits = FastInfosetIntegerForm::firstOctetBits(startBit);
    return { startBit,
             3,
             { { 1, smallLimit - 1, 0x0, 1, firstBits - 1 },
               { smallLimit, mediumLimit - 1, 0x2u << (firstBits - 2), firstBits, 8 },
               { mediumLimit, lastLength, 0x3u << (firstBits - 2), firstBits, 32 },
               {} } };
}

// 0 + 6 bits, 1000000 + 8 bits, 1100000 + 32 bits.
inline constexpr FastInfosetIntegerForm lengthOnSecondBit = lengthForm(
    2, FastInfosetOctetStringLength2ndBitSmallLimitConst, FastInfosetOctetStringLength2ndBitMediumLimitConst);
// 0 + 3 bits, 1000 + 8 bits, 1100 + 32 bits.
inline constexpr FastInfosetIntegerForm lengthOnFifthBit = lengthForm(
    5, FastInfosetOctetStringLength5ndBitSmallLimitConst, FastInfosetOctetStringLength5ndBitMediumLimitConst);
// 0 + 1 bit, 10 + 8 bits, 11 + 32 bits.
inline constexpr FastInfosetIntegerForm lengthOnSeventhBit = lengthForm(
    7, FastInfosetOctetStringLength7ndBitSmallLimitConst, FastInfosetOctetStringLength7ndBitMediumLimitConst);

// The prefixes the format gives the three forms.
static_assert(lengthOnSecondBit.ranges[1].prefix == 0x40 && lengthOnSecondBit.ranges[2].prefix == 0x60
              && lengthOnFifthBit.ranges[1].prefix == 0x8 && lengthOnFifthBit.ranges[2].prefix == 0xC
              && lengthOnSeventhBit.ranges[1].prefix == 0x2 && lengthOnSeventhBit.ranges[2].prefix == 0x3);

// Writes value into out (at most 6 octets); the first octet carries only the
// form's bits, for the caller to OR with the item's own. Returns the octet
// count, or 0 when no range holds the value.
ZARVEL_FASTINFOSET_EXPORT int encode(const FastInfosetIntegerForm &form, qint64 value, unsigned char *out);

// Reads a value whose first octet is given; nextOctet() supplies the further
// octets. False when the octet starts no range or the fixed bits in the
// further octets are wrong; only the octets of the matching range are read.
template <typename NextOctet>
bool decode(const FastInfosetIntegerForm &form, int firstOctet, NextOctet nextOctet, qint64 &value)
{
    const int firstBits = form.firstOctetBits();
    const quint64 firstField = quint64(firstOctet) & ((quint64(1) << firstBits) - 1);
    for (int r = 0; r < form.rangeCount; ++r) {
        const FastInfosetIntegerForm::Range &range = form.ranges[r];
        const int inFirst = qMin(range.prefixBits, firstBits);
        if ((firstField >> (firstBits - inFirst)) != (range.prefix >> (range.prefixBits - inFirst)))
            continue;
        const int furtherOctets = (range.prefixBits + range.valueBits - firstBits) / 8;
        quint64 field = firstField;
        for (int i = 0; i < furtherOctets; ++i)
            field = (field << 8) | (quint64(nextOctet()) & 0xFF);
        if ((field >> range.valueBits) != range.prefix)
            return false;
        value = qint64(field & ((quint64(1) << range.valueBits) - 1)) + range.first;
        return true;
    }
    return false;
}

} // namespace FastInfosetIntegerForms

#endif // FASTINFOSETINTEGERFORMS_P_H
