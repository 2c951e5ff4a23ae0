// SPDX-License-Identifier: MIT
#include "fastinfosetintegerforms_p.h"

#include "fastinfosetconstants.h"

#include <limits>

namespace
{
const qint64 lastIndex = (qint64(1) << 20) - 1;
const qint64 lastLength = std::numeric_limits<qint32>::max();
} // namespace

namespace FastInfosetIntegerForms
{

// 0 + 6 bits, 10 + 13 bits, 110 + 20 bits.
const FastInfosetIntegerForm indexOnSecondBit = {
    2,
    3,
    { { 0, FastInfosetOctetInteger2ndBitSmallLimitConst - 1, 0x0, 1, 6 },
      { FastInfosetOctetInteger2ndBitSmallLimitConst, FastInfosetOctetInteger2ndBitMediumLimitConst - 1, 0x2, 2, 13 },
      { FastInfosetOctetInteger2ndBitMediumLimitConst, lastIndex, 0x6, 3, 20 },
      {} }
};

// 0 + 5 bits, 100 + 11 bits, 101 + 19 bits, 110000 0000 + 20 bits.
const FastInfosetIntegerForm indexOnThirdBit = {
    3,
    4,
    { { 0, FastInfosetOctetInteger3rdBitSmallLimitConst - 1, 0x0, 1, 5 },
      { FastInfosetOctetInteger3rdBitSmallLimitConst, FastInfosetOctetInteger3rdBitMediumLimitConst - 1, 0x4, 3, 11 },
      { FastInfosetOctetInteger3rdBitMediumLimitConst, FastInfosetOctetInteger3rdBitLargeLimitConst - 1, 0x5, 3, 19 },
      { FastInfosetOctetInteger3rdBitLargeLimitConst, lastIndex, 0x300, 10, 20 } }
};

// 0 + 4 bits, 100 + 10 bits, 101 + 18 bits, 11000 0000 + 20 bits.
const FastInfosetIntegerForm indexOnFourthBit = {
    4,
    4,
    { { 0, FastInfosetOctetInteger4thBitSmallLimitConst - 1, 0x0, 1, 4 },
      { FastInfosetOctetInteger4thBitSmallLimitConst, FastInfosetOctetInteger4thBitMediumLimitConst - 1, 0x4, 3, 10 },
      { FastInfosetOctetInteger4thBitMediumLimitConst, FastInfosetOctetInteger4thBitLargeLimitConst - 1, 0x5, 3, 18 },
      { FastInfosetOctetInteger4thBitLargeLimitConst, lastIndex, 0x180, 9, 20 } }
};

// 0 + 6 bits, 1000000 + 8 bits, 1100000 + 32 bits.
const FastInfosetIntegerForm lengthOnSecondBit
    = { 2,
        3,
        { { 1, FastInfosetOctetStringLength2ndBitSmallLimitConst - 1, 0x0, 1, 6 },
          { FastInfosetOctetStringLength2ndBitSmallLimitConst, FastInfosetOctetStringLength2ndBitMediumLimitConst - 1,
            0x40, 7, 8 },
          { FastInfosetOctetStringLength2ndBitMediumLimitConst, lastLength, 0x60, 7, 32 },
          {} } };

// 0 + 3 bits, 1000 + 8 bits, 1100 + 32 bits.
const FastInfosetIntegerForm lengthOnFifthBit
    = { 5,
        3,
        { { 1, FastInfosetOctetStringLength5ndBitSmallLimitConst - 1, 0x0, 1, 3 },
          { FastInfosetOctetStringLength5ndBitSmallLimitConst, FastInfosetOctetStringLength5ndBitMediumLimitConst - 1,
            0x8, 4, 8 },
          { FastInfosetOctetStringLength5ndBitMediumLimitConst, lastLength, 0xC, 4, 32 },
          {} } };

// 0 + 1 bit, 10 + 8 bits, 11 + 32 bits.
const FastInfosetIntegerForm lengthOnSeventhBit
    = { 7,
        3,
        { { 1, FastInfosetOctetStringLength7ndBitSmallLimitConst - 1, 0x0, 1, 1 },
          { FastInfosetOctetStringLength7ndBitSmallLimitConst, FastInfosetOctetStringLength7ndBitMediumLimitConst - 1,
            0x2, 2, 8 },
          { FastInfosetOctetStringLength7ndBitMediumLimitConst, lastLength, 0x3, 2, 32 },
          {} } };

int encode(const FastInfosetIntegerForm &form, qint64 value, unsigned char *out)
{
    const int firstBits = form.firstOctetBits();
    for (int r = 0; r < form.rangeCount; ++r) {
        const FastInfosetIntegerForm::Range &range = form.ranges[r];
        if (value < range.first || value > range.last)
            continue;
        const int totalBits = range.prefixBits + range.valueBits;
        const int octets = 1 + (totalBits - firstBits) / 8;
        const quint64 field = (quint64(range.prefix) << range.valueBits) | quint64(value - range.first);
        for (int i = 0; i < octets; ++i)
            out[i] = static_cast<unsigned char>(field >> (8 * (octets - 1 - i)));
        out[0] &= static_cast<unsigned char>((1u << firstBits) - 1);
        return octets;
    }
    return 0;
}

} // namespace FastInfosetIntegerForms
