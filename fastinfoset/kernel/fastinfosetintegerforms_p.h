// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETINTEGERFORMS_P_H
#define FASTINFOSETINTEGERFORMS_P_H

#include <QtCore/qglobal.h>
#include <zarvelfastinfoset_global.h>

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

    // Bits of the first octet that belong to the form.
    int firstOctetBits() const { return 9 - startBit; }
};

namespace FastInfosetIntegerForms
{

// Table positions (0-based) starting on the second, third and fourth bit.
ZARVEL_FASTINFOSET_EXPORT extern const FastInfosetIntegerForm indexOnSecondBit;
ZARVEL_FASTINFOSET_EXPORT extern const FastInfosetIntegerForm indexOnThirdBit;
ZARVEL_FASTINFOSET_EXPORT extern const FastInfosetIntegerForm indexOnFourthBit;
// Lengths (at least 1) of non-empty octet strings on the second, fifth and seventh bit.
ZARVEL_FASTINFOSET_EXPORT extern const FastInfosetIntegerForm lengthOnSecondBit;
ZARVEL_FASTINFOSET_EXPORT extern const FastInfosetIntegerForm lengthOnFifthBit;
ZARVEL_FASTINFOSET_EXPORT extern const FastInfosetIntegerForm lengthOnSeventhBit;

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
