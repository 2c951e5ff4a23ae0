// SPDX-License-Identifier: MIT
#include "fastinfosetintegerforms_p.h"

namespace FastInfosetIntegerForms
{

int encode(const FastInfosetIntegerForm &form, qint64 value, unsigned char *out)
{
    const int firstBits = form.firstOctetBits();
    for (int r = 0; r < form.rangeCount; ++r) {
        const FastInfosetIntegerForm::Range &range = form.ranges[r];
        if (value < range.first || value > range.last)
            continue;
        const int totalBits = range.prefixBits + range.valueBits;
        // The bits beyond the first octet fill whole octets: on the second bit (7 bits free),
        // prefix 10 with 13 value bits makes 15, so 1 + (15 - 7) / 8 = 2 octets.
        const int octets = 1 + (totalBits - firstBits) / 8;
        const quint64 field = (quint64(range.prefix) << range.valueBits) | quint64(value - range.first);
        for (int i = 0; i < octets; ++i)
            out[i] = static_cast<unsigned char>(field >> (8 * (octets - 1 - i)));
        out[0] &= static_cast<unsigned char>((1u << firstBits) - 1);
        return octets;
    }
    // Reached for a value below the first range, above the last or in a gap; out is untouched.
    return 0;
}

} // namespace FastInfosetIntegerForms
